// Runs olvin-data check in-process and keeps what it reported.
#pragma once

#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/posix_file_system.h"
#include "tools/check_command.h"

namespace olvin::testing {

struct CheckRun {
  int exitCode;
  std::string report;
};

inline CheckRun Check(const CheckOptions& options) {
  PosixFileSystem files;
  std::ostringstream report;
  const int exitCode = RunCheckCommand(files, options, report);
  return {exitCode, report.str()};
}

// The options of a check of path with the dictionaries given, in order; the others are set on
// the result.
inline CheckOptions OptionsFor(std::string path, std::vector<std::string> dictionaries = {}) {
  CheckOptions options;
  options.path = std::move(path);
  options.dictionaries = std::move(dictionaries);
  return options;
}

// From the report's line that begins with start to its end; empty when no line does.
inline std::string Tail(const std::string& report, const std::string& start) {
  const std::size_t at = report.find(start);
  return at == std::string::npos ? std::string() : report.substr(at);
}

}  // namespace olvin::testing

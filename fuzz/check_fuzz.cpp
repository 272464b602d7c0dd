// Arbitrary text as the response source of `olvin-data check`. Every line the table keeps is where
// the check says it lands; every group that loses lines is reported at its first lost line; the
// findings come in line order and name lines of the file; and the command's verdict and report
// agree with them.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/posix_file_system.h"
#include "platform/text.h"
#include "platform/text_reader.h"
#include "tools/check_command.h"
#include "tools/exit_codes.h"
#include "tools/response_lint.h"
#include "tools/response_source.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

// The trimmed lines, read by the program's line rules.
std::vector<std::string> TrimmedLines(const std::string& text) {
  olvin::MemorySource source(text);
  olvin::TextReader reader(source);
  std::vector<std::string> lines;
  while (!reader.AtEnd()) lines.push_back(olvin::Trim(reader.ReadLine()));
  return lines;
}

bool Lost(const std::vector<std::string>& lines, const std::vector<olvin::Placement>& at,
          std::size_t i) {
  return !lines[i].empty() && !at[i].Stored();
}

// The command reads a real file: the input goes to one in memory that only this process sees,
// under the same name in every run, so that a fixed run of inputs meets the same report each time.
int SourceFile() {
  static const int file = ::memfd_create("olvin-check-fuzz", 0);
  Require(file >= 0);
  return file;
}

const std::string& SourcePath() {
  static const std::string path = "/proc/self/fd/" + std::to_string(SourceFile());
  return path;
}

void WriteSource(const std::string& text) {
  Require(::ftruncate(SourceFile(), 0) == 0);
  Require(::pwrite(SourceFile(), text.data(), text.size(), 0) ==
          static_cast<::ssize_t>(text.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lines = TrimmedLines(text);
  olvin::ResponseTable table;
  olvin::FillFromLines(table, lines);
  const std::vector<olvin::Placement> placements = olvin::PlaceLines(lines);
  Require(placements.size() == lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const olvin::Placement& at = placements[i];
    if (at.Stored()) Require(table.Cell(at.row, at.cell) == lines[i]);
  }

  const std::vector<olvin::Finding> findings = olvin::LintResponses(lines, table);
  Require(std::ranges::is_sorted(findings, {}, &olvin::Finding::line));
  for (const olvin::Finding& finding : findings) {
    Require(finding.line >= 1 && finding.line <= std::max<std::size_t>(1, lines.size()));
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!Lost(lines, placements, i) || (i > 0 && Lost(lines, placements, i - 1))) continue;
    Require(
        std::ranges::any_of(findings, [i](const olvin::Finding& f) { return f.line == i + 1; }));
  }

  WriteSource(text);
  olvin::PosixFileSystem files;
  std::ostringstream report;
  olvin::CheckOptions options;
  options.path = SourcePath();
  const int exit = olvin::RunCheckCommand(files, options, report);
  Require(exit == (findings.empty() ? olvin::ExitSuccess : olvin::ExitFindings));
  const std::string count = ": " + std::to_string(findings.size()) +
                            (findings.size() == 1 ? " finding\n" : " findings\n");
  Require(report.str().find(SourcePath() + count) != std::string::npos);
  return 0;
}

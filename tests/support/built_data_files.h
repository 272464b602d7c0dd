// The bytes of "data.dat" and "data2.dat" as the program builds them from plain text, made in a
// scratch directory, for tests that lay out data files or compare with them.
#pragma once

#include <string>

#include "knowledge/dictionary_file.h"
#include "knowledge/response_file.h"
#include "platform/posix_file_system.h"
#include "temporary_directory.h"

namespace olvin {

inline std::string BuiltDataDat(const std::string& text) {
  TemporaryDirectory scratch;
  scratch.Write("data.txt", text);
  PosixFileSystem files;
  BuildResponseFile(files, scratch / "data.txt", scratch / "data.dat");
  return scratch.Read("data.dat");
}

inline std::string BuiltData2Dat(const std::string& text) {
  TemporaryDirectory scratch;
  scratch.Write("data2.txt", text);
  PosixFileSystem files;
  BuildDictionaryFile(files, scratch / "data2.txt", scratch / "data2.dat");
  return scratch.Read("data2.dat");
}

}  // namespace olvin

/*
 * Both public functions go through one opener, so a path checked early and one read later report
 * an opening failure in the same way.
 */
#include "lexicon/input_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "lexicon/tool_error.h"

namespace olvin {

namespace {

std::ifstream OpenInput(const std::filesystem::path& path) {
  std::error_code error;
  // This overload does not throw; a missing path gives false and is reported by the open below.
  if (std::filesystem::is_directory(path, error)) {
    throw ToolError(path.string() + ": is a directory, not a file");
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ToolError(path.string() + ": " + std::strerror(errno));
  return in;
}

}  // namespace

void RequireInputFile(const std::filesystem::path& path) {
  OpenInput(path);
}

std::string ReadInputFile(const std::filesystem::path& path) {
  std::ifstream in = OpenInput(path);
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw ToolError(path.string() + ": read failed");
  return bytes;
}

}  // namespace olvin

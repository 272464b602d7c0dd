// A fresh directory for one test, removed with everything in it when the test ends.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace olvin::testing {

// Each object owns one directory tree for its whole lifetime. Copying is deleted because two
// owners would remove the same tree.
class TempDir {
 public:
  TempDir() {
    std::random_device seed;
    // Two random draws make a name clash unlikely. That matters because create_directories accepts
    // a directory that already exists.
    path_ = std::filesystem::temp_directory_path() /
            ("olvin-tools-" + std::to_string(seed()) + std::to_string(seed()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    // The error_code overload reports a failed removal here instead of throwing out of the
    // destructor, which would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// A file that cannot be opened reads as an empty string.
inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  // The temporary stream closes at the end of the statement, so the bytes are written out before
  // the caller reads the file.
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string FixturePath(const std::string& name) {
  return std::string(OLVIN_TOOLS_FIXTURES) + "/" + name;
}

// The names in a directory, sorted: shows leftovers such as temporary files.
inline std::vector<std::string> Listing(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  // directory_iterator gives no fixed order, so sorting lets tests compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace olvin::testing

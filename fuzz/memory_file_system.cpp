/*
 * Keeps whole files as strings in one map from name to contents. Opening for reading takes a copy,
 * while a writer holds the map and its path and appends to the entry itself. A unique file is an
 * ordinary entry with a numbered name, until Rename moves it or RemoveUniques drops it.
 */
#include "memory_file_system.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <utility>

#include "platform/errors.h"

namespace olvin {

namespace {

class MemoryReadable final : public ReadableFile {
 public:
  explicit MemoryReadable(std::string bytes) : bytes_(std::move(bytes)) {}
  std::uint64_t Size() const override { return bytes_.size(); }
  std::size_t Read(std::uint8_t* buffer, std::size_t count) override {
    // next_ never passes the end, so the subtraction cannot wrap; at the end of the bytes the
    // count delivered is 0.
    const std::size_t delivered = std::min(count, bytes_.size() - next_);
    std::memcpy(buffer, bytes_.data() + next_, delivered);
    next_ += delivered;
    return delivered;
  }

 private:
  std::string bytes_;
  std::size_t next_ = 0;
};

class MemoryWritable final : public WritableFile {
 public:
  MemoryWritable(std::map<std::string, std::string>& files, std::string path)
      : files_(files), path_(std::move(path)) {
    // Indexing makes a missing entry and clear empties an existing one, so the file is there,
    // empty, before the first Write.
    files_[path_].clear();
  }
  void Write(const std::uint8_t* data, std::size_t count) override {
    // The entry is looked up by name at each call, so writing must be over before a Rename: later
    // bytes would start a new entry under the old name.
    files_[path_].append(reinterpret_cast<const char*>(data), count);
  }
  void Sync() override {}
  void Close() override {}

 private:
  std::map<std::string, std::string>& files_;
  std::string path_;
};

}  // namespace

std::unique_ptr<ReadableFile> MemoryFileSystem::OpenRead(const std::string& path) {
  const auto file = files.find(path);
  if (file == files.end()) throw EInOutError::FromErrno(ENOENT);
  return std::make_unique<MemoryReadable>(file->second);
}

std::unique_ptr<WritableFile> MemoryFileSystem::Create(const std::string& path) {
  return std::make_unique<MemoryWritable>(files, path);
}

std::unique_ptr<WritableFile> MemoryFileSystem::CreateUnique(const std::string& prefix,
                                                             std::string& path) {
  path = prefix + "." + std::to_string(++created_);
  return Create(path);
}

int MemoryFileSystem::RemoveUniques(const std::string& prefix) {
  const std::string start = prefix + ".";
  const auto unique = [&start](const auto& file) {
    const std::string& name = file.first;
    // The size test keeps out a bare "data.dat.", for which all_of over no characters would be
    // true; "data.dat.12" matches and "data.dat.1a" does not.
    return name.size() > start.size() && name.starts_with(start) &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(start.size()), name.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
  };
  return static_cast<int>(std::erase_if(files, unique));
}

void MemoryFileSystem::Rename(const std::string& from, const std::string& to) {
  // Taken out first, so a missing source throws with the target untouched. The target must then be
  // erased, because inserting a node does not replace an entry with the same key.
  auto node = files.extract(from);
  if (node.empty()) throw EInOutError::FromErrno(ENOENT);
  files.erase(to);
  node.key() = to;
  files.insert(std::move(node));
}

}  // namespace olvin

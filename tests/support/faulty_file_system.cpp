/*
 * Looks up the faults a test listed by file name and applies them when a file is opened, created
 * or renamed. Open, create and rename faults throw before real_ is called, while read and write
 * faults wrap the file real_ returns in an object that counts bytes against the fault's limit.
 * Each wrapper has its own copy of the fault and its own count, so opening a file again starts
 * from zero.
 */
#include "faulty_file_system.h"

#include <algorithm>
#include <utility>

#include "platform/errors.h"

namespace olvin {

namespace {

// Compares only the last part of the path; without a slash, npos + 1 wraps to 0 and the whole path
// is taken. The dot matters: "data.dat" matches "data.dat.x1" but not "data.dats".
bool NameMatches(const std::string& name, const std::string& path) {
  const std::string base = path.substr(path.find_last_of('/') + 1);
  return base == name || base.rfind(name + ".", 0) == 0;
}

class FaultyReadable final : public ReadableFile {
 public:
  FaultyReadable(std::unique_ptr<ReadableFile> file, FileFault fault)
      : file_(std::move(file)), fault_(std::move(fault)) {}

  std::uint64_t Size() const override { return file_->Size(); }

  // Like a read that meets a bad sector: the bytes before it arrive, then the error.
  std::size_t Read(std::uint8_t* buffer, std::size_t count) override {
    // The inner min keeps the unsigned subtraction from wrapping below zero.
    const std::uint64_t left = fault_.bytes - std::min(fault_.bytes, delivered_);
    const auto asked = static_cast<std::size_t>(std::min<std::uint64_t>(count, left));
    const std::size_t got = asked == 0 ? 0 : file_->Read(buffer, asked);
    delivered_ += got;
    // Only a request that reaches past the limit throws. With bytes = 10 and reads of 8 on a
    // longer file, the first returns 8; the second puts 2 more in the buffer and then throws, or
    // returns 2 under EndReadAfter.
    if (asked < count && fault_.kind == FileFault::Kind::FailReadAfter) {
      throw EInOutError::FromErrno(fault_.error);
    }
    return got;
  }

 private:
  std::unique_ptr<ReadableFile> file_;
  FileFault fault_;
  std::uint64_t delivered_ = 0;
};

class FaultyWritable final : public WritableFile {
 public:
  FaultyWritable(std::unique_ptr<WritableFile> file, FileFault fault)
      : file_(std::move(file)), fault_(std::move(fault)) {}

  void Write(const std::uint8_t* data, std::size_t count) override {
    const std::uint64_t room = fault_.bytes - std::min(fault_.bytes, written_);
    const auto stored = static_cast<std::size_t>(std::min<std::uint64_t>(count, room));
    file_->Write(data, stored);
    written_ += stored;
    // The bytes that fit have already been passed on. With bytes = 4, a write of 6 stores 4, then
    // throws, or returns normally under DropWritesAfter.
    if (stored < count && fault_.kind == FileFault::Kind::FailWriteAfter) {
      throw EInOutError::FromErrno(fault_.error);
    }
  }
  void Sync() override { file_->Sync(); }
  void Close() override { file_->Close(); }

 private:
  std::unique_ptr<WritableFile> file_;
  FileFault fault_;
  std::uint64_t written_ = 0;
};

}  // namespace

// The first match in the test's order wins, so a second read fault for the same file has no
// effect.
const FileFault* FaultyFileSystem::FindAny(std::initializer_list<FileFault::Kind> kinds,
                                           const std::string& path) const {
  for (const auto& fault : faults_) {
    if (std::find(kinds.begin(), kinds.end(), fault.kind) != kinds.end() &&
        NameMatches(fault.name, path)) {
      return &fault;
    }
  }
  return nullptr;
}

const FileFault* FaultyFileSystem::Find(FileFault::Kind kind, const std::string& path) const {
  return FindAny({kind}, path);
}

std::unique_ptr<ReadableFile> FaultyFileSystem::OpenRead(const std::string& path) {
  if (const auto* fault = Find(FileFault::Kind::FailOpen, path)) {
    throw EInOutError::FromErrno(fault->error);
  }
  auto file = real_.OpenRead(path);
  const auto* fault =
      FindAny({FileFault::Kind::FailReadAfter, FileFault::Kind::EndReadAfter}, path);
  if (!fault) return file;
  return std::make_unique<FaultyReadable>(std::move(file), *fault);
}

std::unique_ptr<WritableFile> FaultyFileSystem::WrapWritable(std::unique_ptr<WritableFile> file,
                                                             const std::string& path) {
  const auto* fault =
      FindAny({FileFault::Kind::FailWriteAfter, FileFault::Kind::DropWritesAfter}, path);
  if (!fault) return file;
  return std::make_unique<FaultyWritable>(std::move(file), *fault);
}

std::unique_ptr<WritableFile> FaultyFileSystem::Create(const std::string& path) {
  if (const auto* fault = Find(FileFault::Kind::FailCreate, path)) {
    throw EInOutError::FromErrno(fault->error);
  }
  return WrapWritable(real_.Create(path), path);
}

std::unique_ptr<WritableFile> FaultyFileSystem::CreateUnique(const std::string& prefix,
                                                             std::string& path) {
  // Checked against the prefix, before real_ is asked for a file; the wrapper is then chosen by
  // the path that comes back.
  if (const auto* fault = Find(FileFault::Kind::FailCreate, prefix)) {
    throw EInOutError::FromErrno(fault->error);
  }
  auto file = real_.CreateUnique(prefix, path);
  return WrapWritable(std::move(file), path);
}

void FaultyFileSystem::Rename(const std::string& from, const std::string& to) {
  // Matches the target, so moving a temporary file onto the named file fails before real_ touches
  // either one.
  if (const auto* fault = Find(FileFault::Kind::FailRename, to)) {
    throw EInOutError::FromErrno(fault->error);
  }
  real_.Rename(from, to);
}

}  // namespace olvin

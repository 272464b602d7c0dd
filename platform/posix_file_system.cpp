/*
 * Puts the file operations on POSIX descriptors. PosixFileSystem opens or creates a file and hands
 * its descriptor to a reader or writer object, which owns it from then on and closes it at the
 * latest in its destructor. Failed system calls become EInOutError through errno, except where the
 * interface answers with false or a count. CreateUnique and RemoveUniques share one naming rule,
 * kept in the constants and the two functions beside them, so a change to the names must reach
 * both.
 */
#include "platform/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <random>
#include <string_view>

#include "platform/errors.h"

namespace olvin {

namespace {

// Call it straight after the failing call: any system call in between could overwrite errno.
[[noreturn]] void ThrowErrno() {
  throw EInOutError::FromErrno(errno);
}

class PosixReadableFile final : public ReadableFile {
 public:
  PosixReadableFile(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
  ~PosixReadableFile() override { ::close(fd_); }

  std::uint64_t Size() const override { return size_; }

  // read() may deliver less than asked before the end of the file, so the loop goes on until the
  // buffer is full or read() gives 0. A result below count therefore means the end was reached.
  std::size_t Read(std::uint8_t* buffer, std::size_t count) override {
    std::size_t delivered = 0;
    while (delivered < count) {
      const ssize_t got = ::read(fd_, buffer + delivered, count - delivered);
      if (got == 0) break;
      if (got < 0) {
        // A signal interrupted the call before any byte came, so nothing is lost by asking again.
        if (errno == EINTR) continue;
        ThrowErrno();
      }
      delivered += static_cast<std::size_t>(got);
    }
    return delivered;
  }

 private:
  int fd_;
  std::uint64_t size_;
};

class PosixWritableFile final : public WritableFile {
 public:
  explicit PosixWritableFile(int fd) : fd_(fd) {}
  ~PosixWritableFile() override {
    if (fd_ >= 0) ::close(fd_);
  }

  // write() may take fewer bytes than offered; the rest is offered again, and a device that then
  // refuses reports its error. One that takes nothing without an error counts as full.
  void Write(const std::uint8_t* data, std::size_t count) override {
    while (count > 0) {
      const ssize_t taken = ::write(fd_, data, count);
      if (taken < 0 && errno == EINTR) continue;
      if (taken < 0) ThrowErrno();
      if (taken == 0) throw EInOutError::FromErrno(ENOSPC);
      data += taken;
      count -= static_cast<std::size_t>(taken);
    }
  }

  void Sync() override {
    if (::fsync(fd_) != 0) ThrowErrno();
  }

  void Close() override {
    const int fd = fd_;
    // Cleared before the close, so that the destructor does not close the same number again when
    // this throws; by then the number could belong to another file.
    fd_ = -1;
    // After EINTR the descriptor is already closed on Linux.
    if (::close(fd) != 0 && errno != EINTR) ThrowErrno();
  }

 private:
  int fd_;
};

int OpenOrThrow(const std::string& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
  if (fd < 0) ThrowErrno();
  return fd;
}

// A temporary file is the name it stands in for, this mark and random letters. The mark keeps
// the names apart from any a person would give a copy ("data.dat.original" stays untouched when
// temporaries are cleared away).
constexpr std::string_view UniqueMark = ".olvin-tmp-";
constexpr std::string_view UniqueLetters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t UniqueLetterCount = 8;

std::string UniqueSuffix() {
  static std::mt19937 generator{std::random_device{}()};
  std::string suffix(UniqueMark);
  for (std::size_t i = 0; i < UniqueLetterCount; ++i) {
    suffix += UniqueLetters[generator() % UniqueLetters.size()];
  }
  return suffix;
}

// With base "data.dat", the name "data.dat.olvin-tmp-aB3dE5fG" matches; one letter more or less
// after the mark, or a character outside UniqueLetters, and it does not.
bool IsUniqueName(std::string_view name, std::string_view base) {
  if (!name.starts_with(base)) return false;
  name.remove_prefix(base.size());
  if (!name.starts_with(UniqueMark)) return false;
  name.remove_prefix(UniqueMark.size());
  return name.size() == UniqueLetterCount && std::ranges::all_of(name, [](char c) {
           return UniqueLetters.find(c) != std::string_view::npos;
         });
}

}  // namespace

// stat() follows links, so a link counts as what it points to, and a dangling one as missing. Any
// other failure of stat() also gives false.
bool PosixFileSystem::FileExists(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

std::unique_ptr<ReadableFile> PosixFileSystem::OpenRead(const std::string& path) {
  const int fd = OpenOrThrow(path, O_RDONLY);
  struct stat status {};
  // open() for reading succeeds on a directory, so it has to be turned away here. The zeroed
  // status is no directory, so when fstat() itself fails the next line picks errno. The error is
  // saved before close(), which could change it.
  if (::fstat(fd, &status) != 0 || S_ISDIR(status.st_mode)) {
    const int error = S_ISDIR(status.st_mode) ? EISDIR : errno;
    ::close(fd);
    throw EInOutError::FromErrno(error);
  }
  return std::make_unique<PosixReadableFile>(fd, static_cast<std::uint64_t>(status.st_size));
}

std::unique_ptr<WritableFile> PosixFileSystem::Create(const std::string& path) {
  return std::make_unique<PosixWritableFile>(OpenOrThrow(path, O_WRONLY | O_CREAT | O_TRUNC));
}

std::unique_ptr<WritableFile> PosixFileSystem::CreateUnique(const std::string& prefix,
                                                            std::string& path) {
  constexpr int Attempts = 100;
  for (int attempt = 1;; ++attempt) {
    std::string candidate = prefix + UniqueSuffix();
    // O_EXCL makes the call fail when the name is taken, so an existing file is never opened or
    // emptied by chance.
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      path = std::move(candidate);
      return std::make_unique<PosixWritableFile>(fd);
    }
    // Only a taken name is worth another draw; any other error would come back with each name. The
    // hundredth taken name is reported as EEXIST.
    if (errno != EEXIST || attempt == Attempts) ThrowErrno();
  }
}

int PosixFileSystem::RemoveUniques(const std::string& prefix) {
  const std::size_t slash = prefix.find_last_of('/');
  // The prefix "saves/data.dat" splits into the directory "saves/" and the base "data.dat";
  // without a slash the current directory is searched. Keeping the slash lets "/data.dat" give "/"
  // rather than an empty name.
  const std::string directory = slash == std::string::npos ? "." : prefix.substr(0, slash + 1);
  const std::string base = prefix.substr(slash == std::string::npos ? 0 : slash + 1);
  DIR* folder = ::opendir(directory.c_str());
  if (folder == nullptr) return 0;
  int removed = 0;
  while (const dirent* entry = ::readdir(folder)) {
    if (!IsUniqueName(entry->d_name, base)) continue;
    // Only a plain file is ours: a folder or a link of that name is left alone.
    struct stat status {};
    if (::fstatat(::dirfd(folder), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(status.st_mode)) {
      continue;
    }
    // The name is resolved against the open folder, as in the check above, so both look in the
    // same directory even if its path is renamed meanwhile.
    if (::unlinkat(::dirfd(folder), entry->d_name, 0) == 0) ++removed;
  }
  ::closedir(folder);
  return removed;
}

// rename() replaces the target in one step but works only within one file system, so both paths
// must lie on the same one.
void PosixFileSystem::Rename(const std::string& from, const std::string& to) {
  if (std::rename(from.c_str(), to.c_str()) != 0) ThrowErrno();
}

bool PosixFileSystem::Remove(const std::string& path) {
  return ::unlink(path.c_str()) == 0;
}

}  // namespace olvin

// Faults that come after the writes: a sync that reports the error a delayed write met (a full
// disk, a failing device), and a removal that the disk refuses. Everything else passes through.
#pragma once

#include <cerrno>
#include <memory>
#include <string>
#include <utility>

#include "platform/errors.h"
#include "platform/file_system.h"

namespace olvin {

// Says which files fail and with what error. A fault whose name is empty is switched off, and each
// factory below fills in one fault.
struct LateFaults {
  std::string failSyncOf;  // files with this name, or temporary files made beside it
  int syncError = 0;
  std::string refuseRemoveOf;

  static LateFaults FailSync(std::string name, int error) { return {std::move(name), error, ""}; }
  static LateFaults RefuseRemove(std::string name) { return {"", 0, std::move(name)}; }
};

class LateFaultFileSystem final : public FileSystem {
 public:
  LateFaultFileSystem(FileSystem& inner, LateFaults faults)
      : inner_(inner), faults_(std::move(faults)) {}

  bool FileExists(const std::string& path) override { return inner_.FileExists(path); }
  std::unique_ptr<ReadableFile> OpenRead(const std::string& path) override {
    return inner_.OpenRead(path);
  }
  std::unique_ptr<WritableFile> Create(const std::string& path) override {
    return Wrap(inner_.Create(path), path);
  }
  std::unique_ptr<WritableFile> CreateUnique(const std::string& prefix,
                                             std::string& path) override {
    // Matched by the prefix, not the finished path, because Named wants the whole last part to be
    // equal: the prefix "/d/data.dat" matches "data.dat", while "/d/data.dat.x1" would not.
    return Wrap(inner_.CreateUnique(prefix, path), prefix);
  }
  int RemoveUniques(const std::string& prefix) override { return inner_.RemoveUniques(prefix); }
  void Rename(const std::string& from, const std::string& to) override { inner_.Rename(from, to); }
  bool Remove(const std::string& path) override {
    // Returns false without calling inner_, so the file stays where it is.
    if (!faults_.refuseRemoveOf.empty() && Named(path, faults_.refuseRemoveOf)) return false;
    return inner_.Remove(path);
  }

 private:
  // Lets writes and the close through, so the data still reaches the inner file and only the sync
  // fails.
  class FailingSync final : public WritableFile {
   public:
    FailingSync(std::unique_ptr<WritableFile> file, int error)
        : file_(std::move(file)), error_(error) {}
    void Write(const std::uint8_t* data, std::size_t count) override { file_->Write(data, count); }
    // Throws on every call, and the inner file is never synced.
    void Sync() override { throw EInOutError::FromErrno(error_); }
    void Close() override { file_->Close(); }

   private:
    std::unique_ptr<WritableFile> file_;
    int error_;
  };

  // An exact match on the last part of the path; a path without a slash is compared whole.
  static bool Named(const std::string& path, const std::string& name) {
    return path.substr(path.find_last_of('/') + 1) == name;
  }

  std::unique_ptr<WritableFile> Wrap(std::unique_ptr<WritableFile> file, const std::string& path) {
    // Other files go back unwrapped, so their syncs reach the inner file system's own object.
    if (faults_.failSyncOf.empty() || !Named(path, faults_.failSyncOf)) return file;
    return std::make_unique<FailingSync>(std::move(file), faults_.syncError);
  }

  // Held by reference, so it must outlive this object.
  FileSystem& inner_;
  LateFaults faults_;
};

}  // namespace olvin

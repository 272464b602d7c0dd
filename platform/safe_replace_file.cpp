/*
 * Writes to a uniquely named neighbour of the target, syncs and closes it, then renames it into
 * place; Close must come before ReplaceTarget.
 */
#include "platform/safe_replace_file.h"

#include <utility>

namespace olvin {

SafeReplaceFile::SafeReplaceFile(FileSystem& files, std::string target)
    : files_(files), target_(std::move(target)) {
  file_ = files_.CreateUnique(target_, temporaryPath_);
}

SafeReplaceFile::~SafeReplaceFile() {
  if (replaced_) return;
  file_.reset();
  files_.Remove(temporaryPath_);
}

void SafeReplaceFile::Close() {
  file_->Sync();
  file_->Close();
}

void SafeReplaceFile::ReplaceTarget() {
  files_.Rename(temporaryPath_, target_);
  // Set only once the rename has succeeded; if it throws, the destructor still removes the
  // temporary file.
  replaced_ = true;
}

void SafeReplaceFile::Commit() {
  Close();
  ReplaceTarget();
}

}  // namespace olvin

/*
 * Builds an enciphered dictionary file from plain text and reads such files back. Building goes
 * through a replacement file, which takes the target's name only after its deciphered contents
 * equal the source. Failures to open, create or replace are rethrown as errors that carry the path
 * the caller gave.
 */
#include "knowledge/dictionary_file.h"

#include <cstdint>
#include <limits>

#include "knowledge/cipher_pass.h"
#include "knowledge/dictionary_load.h"
#include "platform/errors.h"
#include "platform/safe_replace_file.h"

namespace olvin {

namespace {

std::unique_ptr<SafeReplaceFile> CreateReplacement(FileSystem& files, const std::string& path) {
  try {
    return std::make_unique<SafeReplaceFile>(files, path);
  } catch (const EInOutError&) {
    throw EFCreateError(path);
  }
}

}  // namespace

void BuildDictionaryFile(FileSystem& files, const std::string& textPath,
                         const std::string& datPath) {
  const std::string plain = ReadWholeFile(*OpenDictionaryFile(files, textPath));
  // A stream pass counts at most 2^32 - 1 bytes; no list could take more anyway.
  if (plain.size() > std::numeric_limits<std::uint32_t>::max()) {
    throw EInvalidOperation("Text exceeds memo capacity");
  }
  const auto target = CreateReplacement(files, datPath);
  {
    // The inner block ends the pass, and so wipes the cipher, before the file is closed and read
    // back through a cipher of its own.
    CipherPass cipher;
    MemorySource source(plain);
    cipher->EncipherStream(source, target->Sink(), static_cast<std::uint32_t>(plain.size()));
  }
  // Closed before the check, which opens the temporary file by its path.
  target->Close();
  // A disk that loses bytes without an error is caught here, before the plain source goes.
  if (DecipherDictionaryFile(files, target->TemporaryPath()) != plain) throw EFCreateError(datPath);
  try {
    target->ReplaceTarget();
  } catch (const EInOutError&) {
    throw EFCreateError(datPath);
  }
  // Comes last, so that a throw from any step above leaves the plain text in place.
  files.Remove(textPath);
}

std::unique_ptr<ReadableFile> OpenDictionaryFile(FileSystem& files, const std::string& datPath) {
  try {
    return files.OpenRead(datPath);
  } catch (const EInOutError&) {
    throw EFOpenError(datPath);
  }
}

std::string DecipherDictionaryFile(FileSystem& files, const std::string& datPath) {
  WorkTeam team;
  // The opened file is a temporary that lives until the end of this statement, long enough for the
  // whole deciphering.
  const LargeArray<char> plain = DecipherDictionary(*OpenDictionaryFile(files, datPath), team);
  return std::string(plain.data(), plain.size());
}

DictionaryList LoadDictionaryFile(FileSystem& files, const std::string& datPath,
                                  std::size_t capacity) {
  return LoadDictionary(*OpenDictionaryFile(files, datPath), capacity);
}

}  // namespace olvin

#include "knowledge/dictionary_file.h"

#include <cstdint>
#include <limits>

#include "knowledge/cipher_pass.h"
#include "knowledge/errors.h"
#include "knowledge/safe_replace_file.h"

namespace olvin {

namespace {

constexpr int ReadBeyondEndOfFile = 100;

std::unique_ptr<ReadableFile> OpenStream(FileSystem& files, const std::string& path) {
  try {
    return files.OpenRead(path);
  } catch (const EInOutError&) {
    throw EFOpenError(path);
  }
}

// A stream pass counts at most 2^32 - 1 bytes; no list could take more anyway.
std::uint32_t StreamLength(std::uint64_t size) {
  if (size > std::numeric_limits<std::uint32_t>::max()) {
    throw EInvalidOperation("Text exceeds memo capacity");
  }
  return static_cast<std::uint32_t>(size);
}

std::unique_ptr<SafeReplaceFile> CreateReplacement(FileSystem& files, const std::string& path) {
  try {
    return std::make_unique<SafeReplaceFile>(files, path);
  } catch (const EInOutError&) {
    throw EFCreateError(path);
  }
}

// The file in one read, deciphered where it lies: the stream form is one CBC pass over the whole
// file, which is what a stream pass in chunks of whole blocks gives too. A file cut short while
// it is read must not pass for a shorter dictionary.
void ReadAndDecipher(ReadableFile& source, char* buffer, std::uint32_t length) {
  auto* bytes = reinterpret_cast<std::uint8_t*>(buffer);
  if (source.Read(bytes, length) != length) throw EInOutError(ReadBeyondEndOfFile);
  CipherPass cipher;
  cipher->DecipherBytes(bytes, bytes, length);
}

}  // namespace

void BuildDictionaryFile(FileSystem& files, const std::string& textPath,
                         const std::string& datPath) {
  const std::string plain = ReadWholeFile(*OpenStream(files, textPath));
  const std::uint32_t length = StreamLength(plain.size());
  const auto target = CreateReplacement(files, datPath);
  {
    CipherPass cipher;
    MemorySource source(plain);
    cipher->EncipherStream(source, target->Sink(), length);
  }
  target->Close();
  // A disk that loses bytes without an error is caught here, before the plain source goes.
  if (DecipherDictionaryFile(files, target->TemporaryPath()) != plain) throw EFCreateError(datPath);
  try {
    target->ReplaceTarget();
  } catch (const EInOutError&) {
    throw EFCreateError(datPath);
  }
  files.Remove(textPath);
}

std::string DecipherDictionaryFile(FileSystem& files, const std::string& datPath) {
  const auto source = OpenStream(files, datPath);
  std::string plain(StreamLength(source->Size()), '\0');
  ReadAndDecipher(*source, plain.data(), plain.size());
  return plain;
}

void LoadDictionaryFile(FileSystem& files, const std::string& datPath, DictionaryList& list) {
  const auto source = OpenStream(files, datPath);
  const std::uint32_t length = StreamLength(source->Size());
  list.LoadInPlace(length, [&](char* buffer) { ReadAndDecipher(*source, buffer, length); });
}

}  // namespace olvin

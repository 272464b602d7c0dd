#include "knowledge/dictionary_file.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "knowledge/cipher_pass.h"
#include "knowledge/errors.h"
#include "knowledge/parallel_split.h"
#include "knowledge/safe_replace_file.h"

namespace olvin {

namespace {

constexpr int ReadBeyondEndOfFile = 100;
// Blocks deciphered as one piece at least (2 MB); a smaller file is deciphered in one piece.
constexpr std::size_t BlocksPerThread = 1 << 18;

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

// In CBC a block deciphers from its own ciphertext and the ciphertext block before it, so the
// text splits into pieces that decipher at once on several cores, each chained from the
// last ciphertext block before it, kept aside before any piece overwrites it.
void DecipherInParts(std::uint8_t* bytes, std::uint32_t length) {
  constexpr std::size_t Block = 8;
  const std::size_t blocks = length / Block;
  const std::size_t parts = ParallelParts(blocks, BlocksPerThread);
  std::vector<std::array<std::uint8_t, Block>> chains(parts);
  for (std::size_t part = 1; part < parts; ++part) {
    std::memcpy(chains[part].data(), bytes + (blocks / parts * part - 1) * Block, Block);
  }
  ParallelSplit(blocks, BlocksPerThread, [&](std::size_t begin, std::size_t end) {
    CipherPass cipher;
    if (begin > 0) cipher->SetStartVector(chains[begin / (blocks / parts)].data());
    const std::size_t count = end == blocks ? length - begin * Block : (end - begin) * Block;
    cipher->DecipherBytes(bytes + begin * Block, bytes + begin * Block,
                          static_cast<std::uint32_t>(count));
  });
}

// The file in one read. A file cut short while it is read must not pass for a shorter dictionary.
void ReadWhole(ReadableFile& source, char* buffer, std::uint32_t length) {
  if (source.Read(reinterpret_cast<std::uint8_t*>(buffer), length) != length) {
    throw EInOutError(ReadBeyondEndOfFile);
  }
}

// Deciphered where it lies: the stream form is one CBC pass over the whole file, which is what a
// stream pass in chunks of whole blocks gives too.
void Decipher(char* buffer, std::uint32_t length) {
  DecipherInParts(reinterpret_cast<std::uint8_t*>(buffer), length);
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
  ReadWhole(*source, plain.data(), plain.size());
  Decipher(plain.data(), plain.size());
  return plain;
}

void LoadDictionaryFile(FileSystem& files, const std::string& datPath, DictionaryList& list,
                        const LoadSteps& steps) {
  auto source = OpenStream(files, datPath);
  const std::uint32_t length = StreamLength(source->Size());
  list.LoadInPlace(length, [&](char* buffer) {
    const auto read = [&] { ReadWhole(*source, buffer, length); };
    if (steps.runRead) {
      steps.runRead(read);
    } else {
      read();
    }
    // Closed before the long work, which needs the file system no more.
    source.reset();
    if (steps.read) steps.read(length);
    Decipher(buffer, length);
    if (steps.deciphered) steps.deciphered();
  });
}

}  // namespace olvin

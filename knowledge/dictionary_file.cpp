#include "knowledge/dictionary_file.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "knowledge/cipher_pass.h"
#include "platform/errors.h"
#include "platform/safe_replace_file.h"

namespace olvin {

namespace {

// Blocks deciphered as one piece (1 MB, a few milliseconds); a smaller file is one piece.
constexpr std::size_t BlocksPerPiece = 1 << 17;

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

// The file in one read. A file cut short while it is read must not pass for a shorter dictionary.
void ReadWhole(ReadableFile& source, char* buffer, std::uint32_t length) {
  if (source.Read(reinterpret_cast<std::uint8_t*>(buffer), length) != length) {
    throw EInOutError(EInOutError::ReadBeyondEndOfFile);
  }
}

// Deciphered where it lies: the stream form is one CBC pass over the whole file, which is what a
// stream pass in chunks of whole blocks gives too.
void Decipher(char* bytes, std::size_t length, std::span<CbcPiece> pieces,
              const std::atomic<bool>& stop) {
  DecipherInPieces(reinterpret_cast<std::uint8_t*>(bytes), static_cast<std::uint32_t>(length),
                   BlocksPerPiece, pieces, stop);
}

// Keyed before any piece runs, so that deciphering cannot fail.
std::vector<CbcPiece> PiecesFor(std::uint32_t length) {
  return std::vector<CbcPiece>(CutIntoPieces(length, BlocksPerPiece).count);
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
  const std::atomic<bool> never{false};
  std::vector<CbcPiece> pieces = PiecesFor(plain.size());
  Decipher(plain.data(), plain.size(), pieces, never);
  return plain;
}

void LoadDictionaryFile(FileSystem& files, const std::string& datPath, DictionaryList& list) {
  DictionaryFileLoad file = ReadDictionaryFile(files, datPath);
  MakeReady(file, list.Capacity());
  const std::atomic<bool> never{false};
  FinishLoad(file, never);
  list.TakeBuilt(std::move(file.load));
}

DictionaryFileLoad ReadDictionaryFile(FileSystem& files, const std::string& datPath) {
  const auto source = OpenStream(files, datPath);
  const std::uint32_t length = StreamLength(source->Size());
  DictionaryFileLoad file{DictionaryList::Load(length), PiecesFor(length), false};
  ReadWhole(*source, file.load.Buffer(), length);
  return file;
}

void DecipherRead(DictionaryFileLoad& file, const std::atomic<bool>& stop) noexcept {
  Decipher(file.load.Buffer(), file.load.Size(), file.pieces, stop);
  file.deciphered = true;
}

DictionaryList::Load::Room RoomFor(std::size_t fileSize, std::size_t capacity,
                                   const std::function<std::size_t()>& contentSize) {
  std::size_t content = fileSize;
  if (content > capacity) {
    content = contentSize();
    if (content > capacity) throw EInvalidOperation("Text exceeds memo capacity");
  }
  return DictionaryList::Load::RoomFor(content);
}

void MakeReady(DictionaryFileLoad& file, std::size_t capacity) {
  file.load.Take(RoomFor(file.load.Size(), capacity, [&file] {
    const std::atomic<bool> never{false};
    DecipherRead(file, never);
    return file.load.ContentSize();
  }));
}

void FinishLoad(DictionaryFileLoad& file, const std::atomic<bool>& stop) noexcept {
  if (!file.deciphered) DecipherRead(file, stop);
  if (!stop.load(std::memory_order_relaxed)) file.load.Build(file.load.ContentSize(), stop);
}

}  // namespace olvin

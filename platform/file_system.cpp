/*
 * Reads a file with one call into a buffer of its reported size, and throws if fewer bytes arrive.
 */
#include "platform/file_system.h"

#include "platform/errors.h"

namespace olvin {

std::string ReadWholeFile(ReadableFile& file) {
  std::string bytes(file.Size(), '\0');
  const std::size_t delivered =
      file.Read(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size());
  if (delivered != bytes.size()) throw EInOutError(EInOutError::ReadBeyondEndOfFile);
  return bytes;
}

}  // namespace olvin

// The Base64 text and the line encoding of "data.dat". Arbitrary text must decode without a fault,
// to no more than 3 bytes for every whole group of 4 characters; and whatever the bytes, encoding
// them and decoding the result gives them back, for Base64 alone and for lines passed in order
// through one writing and one reading cipher.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cipher/base64.h"
#include "cipher/keyed_cipher.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

// The lines of the input, split at LF, so that one input is a sequence of lines of one file.
template <typename Visit>
void ForEachLine(std::string_view bytes, Visit visit) {
  for (;;) {
    const std::size_t end = bytes.find('\n');
    visit(bytes.substr(0, end));
    if (end == std::string_view::npos) return;
    bytes.remove_prefix(end + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  // Keyed once: keying costs more than all the rest of an input's work. Each input starts its
  // chains afresh, as new ciphers would.
  static olvin::KeyedCipher reader;
  static olvin::KeyedCipher writer;
  static olvin::KeyedCipher lineReader;
  reader.RestartChain();
  writer.RestartChain();
  lineReader.RestartChain();

  Require(olvin::DecodeBase64(bytes).size() <= size / 4 * 3);
  Require(reader.DecodeLine(bytes).size() == olvin::DecodeBase64(bytes).size());

  const std::string encoded = olvin::EncodeBase64(bytes);
  Require(encoded.size() == (size + 2) / 3 * 4);
  Require(olvin::DecodeBase64(encoded) == bytes);

  ForEachLine(bytes, [&](std::string_view line) {
    const std::string stored = writer.EncodeLine(line);
    Require(stored.size() == (line.size() + 2) / 3 * 4);
    Require(lineReader.DecodeLine(stored) == line);
  });
  return 0;
}

// Base64 text (RFC 4648 alphabet, "=" padding, no line breaks) with a decoder that never refuses.
#pragma once

#include <string>
#include <string_view>

namespace olvin {

// 4 characters for every 3 bytes; a last single byte ends in "==", a last pair in "=".
std::string EncodeBase64(std::string_view bytes);

// Decodes whole groups of 4 characters and ignores what follows the last one. Malformed text is
// decoded all the same: "=" counts as the value 255 wherever it stands, and decoding goes on after
// a group that ends with "="; any other character outside the alphabet keeps the value that its
// position (first to fourth) had in the previous group, and gives 0 in the first group.
std::string DecodeBase64(std::string_view text);
// The same bytes, appended to bytes.
void AppendDecodedBase64(std::string_view text, std::string& bytes);

}  // namespace olvin

// The exceptions of the cipher and hash family. Each carries its message text.
#pragma once

#include <stdexcept>

namespace olvin {

// Misuse of a hash object: "Hash not initialized".
class EDCP_hash : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Misuse of a cipher: "Invalid key size", "Unable to allocate sufficient memory for hash digest".
class EDCP_cipher : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A block cipher used before it was keyed: "Cipher not initialized".
class EDCP_blockcipher : public EDCP_cipher {
 public:
  using EDCP_cipher::EDCP_cipher;
};

}  // namespace olvin

#include "cipher/dcp_cipher.h"

#include <algorithm>
#include <vector>

#include "cipher/dcp_exceptions.h"
#include "cipher/line_form.h"
#include "cipher/secure_fill.h"

namespace olvin {
namespace {

// A key of 4 bits passes the multiple-of-4 rule but holds no byte to schedule.
bool IsValidKeySize(std::uint32_t sizeBits, int maxKeyBits) {
  return sizeBits >= 8 && sizeBits % 4 == 0 && sizeBits <= static_cast<std::uint32_t>(maxKeyBits);
}

// The digest is key material: it is overwritten with 0xFF bytes however the keying ends.
class ScratchDigest {
 public:
  explicit ScratchDigest(int hashBits) : bytes_(static_cast<std::size_t>(hashBits / 8)) {}
  ScratchDigest(const ScratchDigest&) = delete;
  ScratchDigest& operator=(const ScratchDigest&) = delete;
  ~ScratchDigest() { SecureFill(bytes_.data(), bytes_.size(), 0xFF); }
  std::uint8_t* Data() { return bytes_.data(); }

 private:
  std::vector<std::uint8_t> bytes_;
};

// The key is the digest of the passphrase, cut to what the cipher takes.
void KeyWithDigest(TDCP_cipher& cipher, std::string_view passphrase, TDCP_hash& hash) {
  ScratchDigest digest(hash.HashBits());
  hash.StartHash();
  hash.HashText(passphrase);
  hash.FinishHash(digest.Data());
  const int keyBits = std::min(cipher.MaxKeyBits(), hash.HashBits());
  cipher.SetKey(digest.Data(), static_cast<std::uint32_t>(keyBits), nullptr);
}

}  // namespace

void TDCP_cipher::SetKey(const std::uint8_t* /*key*/, std::uint32_t sizeBits,
                         const std::uint8_t* /*startVector*/) {
  if (isKeyed_) Wipe();
  if (!IsValidKeySize(sizeBits, MaxKeyBits())) throw EDCP_cipher("Invalid key size");
  isKeyed_ = true;
}

void TDCP_cipher::Wipe() {
  isKeyed_ = false;
}

std::string TDCP_cipher::EncodeLine(std::string_view line) {
  return EncodeLineWith(line, [this](std::uint8_t* bytes, std::uint32_t count) {
    EncipherBytes(bytes, bytes, count);
  });
}

std::string TDCP_cipher::DecodeLine(std::string_view line) {
  return DecodeLineWith(line, [this](std::uint8_t* bytes, std::uint32_t count) {
    DecipherBytes(bytes, bytes, count);
  });
}

void TDCP_cipher::KeyFromPassphrase(std::string_view passphrase, TDCP_hashclass hashClass) {
  if (isKeyed_) Wipe();
  // Whatever goes wrong here (memory, the hash, a key size refused) is reported as one failure.
  try {
    KeyWithDigest(*this, passphrase, *hashClass());
  } catch (...) {
    throw EDCP_cipher("Unable to allocate sufficient memory for hash digest");
  }
}

}  // namespace olvin

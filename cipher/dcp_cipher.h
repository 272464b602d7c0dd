// The general cipher and the general block cipher: keying, wiping, the byte, line and stream
// encodings, and the dispatch on the chaining mode. They hold no algorithm of their own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "cipher/byte_stream.h"
#include "cipher/dcp_hash.h"

namespace olvin {

class TDCP_cipher {
 public:
  // Class-level descriptors; a derived cipher shadows them and answers them through the accessors.
  static constexpr int kAlgorithmId = -1;
  static constexpr std::string_view kAlgorithmName = "";
  static constexpr int kMaxKeyBits = -1;

  TDCP_cipher() = default;
  TDCP_cipher(const TDCP_cipher&) = delete;
  TDCP_cipher& operator=(const TDCP_cipher&) = delete;
  virtual ~TDCP_cipher() = default;

  virtual int AlgorithmId() const { return kAlgorithmId; }
  virtual std::string_view AlgorithmName() const { return kAlgorithmName; }
  virtual int MaxKeyBits() const { return kMaxKeyBits; }
  // Checks the algorithm against its published vectors; the general cipher has none and gives
  // false.
  virtual bool RunSelfTest() const { return false; }

  int Id() const { return AlgorithmId(); }
  std::string_view Algorithm() const { return AlgorithmName(); }
  int MaxKeySize() const { return MaxKeyBits(); }
  bool IsKeyed() const { return isKeyed_; }

  // Keys the cipher from sizeBits bits of key; startVector is 8 bytes, or null for the one derived
  // from the key. Wipes a keyed cipher first. Raises EDCP_cipher "Invalid key size" and leaves the
  // cipher unkeyed when the size is above MaxKeyBits, is not a multiple of 4 or holds no whole key
  // byte (0 and 4 bits).
  virtual void SetKey(const std::uint8_t* key, std::uint32_t sizeBits,
                      const std::uint8_t* startVector);
  // Clears the keyed flag; a cipher with key material overwrites it with 0xFF bytes. Always
  // allowed.
  virtual void Wipe();
  virtual void RestartChain() {}
  // Transform count bytes in the cipher's mode; in and out may be the same buffer.
  virtual void EncipherBytes(const std::uint8_t* /*in*/, std::uint8_t* /*out*/,
                             std::uint32_t /*count*/) {}
  virtual void DecipherBytes(const std::uint8_t* /*in*/, std::uint8_t* /*out*/,
                             std::uint32_t /*count*/) {}
  // One text line to the Base64 text of its ciphertext, and back; the chain runs on to the next
  // line.
  virtual std::string EncodeLine(std::string_view line);
  virtual std::string DecodeLine(std::string_view line);

  // Keys the cipher with the digest of the passphrase under a hash of the given class, cut to
  // MaxKeyBits. Any failure on the way raises EDCP_cipher "Unable to allocate sufficient memory
  // for hash digest" and leaves the cipher unkeyed.
  void KeyFromPassphrase(std::string_view passphrase, TDCP_hashclass hashClass);

  // Transform the next count bytes of source into destination in 8192-byte chunks, one buffer for
  // the whole call; the chain runs on from chunk to chunk. Give the number of bytes read. A short
  // read transforms what was delivered (ending it with a tail) and asks for the next chunk in full.
  std::uint32_t EncipherStream(ByteSource& source, ByteSink& destination, std::uint32_t count);
  std::uint32_t DecipherStream(ByteSource& source, ByteSink& destination, std::uint32_t count);

 private:
  using BytesRoutine = void (TDCP_cipher::*)(const std::uint8_t*, std::uint8_t*, std::uint32_t);
  std::uint32_t TransformStream(ByteSource& source, ByteSink& destination, std::uint32_t count,
                                BytesRoutine transform);

  bool isKeyed_ = false;
};

// The chaining modes, in order of value.
enum TDCP_ciphermode : std::uint8_t { cmCBC, cmCFB8bit, cmCFBblock, cmOFB, cmCTR };

class TDCP_blockcipher : public TDCP_cipher {
 public:
  static constexpr int kBlockBits = -1;

  virtual int BlockBits() const { return kBlockBits; }
  int BlockSize() const { return BlockBits(); }

  TDCP_ciphermode CipherMode() const { return cipherMode_; }
  void SetCipherMode(TDCP_ciphermode mode) { cipherMode_ = mode; }

  // Call the routines of CipherMode; a value outside the five modes does nothing.
  void EncipherBytes(const std::uint8_t* in, std::uint8_t* out, std::uint32_t count) override;
  void DecipherBytes(const std::uint8_t* in, std::uint8_t* out, std::uint32_t count) override;
  // The line encoding of a block cipher runs in CFB-8 whatever CipherMode says.
  std::string EncodeLine(std::string_view line) override;
  std::string DecodeLine(std::string_view line) override;

  // The general block cipher does nothing in these; a block size and an algorithm give them
  // meaning.
  virtual void SetStartVector(const std::uint8_t* /*vector*/) {}
  virtual void GetChainVector(std::uint8_t* /*vector*/) const {}
  virtual void EncipherBlock(const std::uint8_t* /*in*/, std::uint8_t* /*out*/) const {}
  virtual void DecipherBlock(const std::uint8_t* /*in*/, std::uint8_t* /*out*/) const {}
  virtual void EncipherCbc(const std::uint8_t* /*in*/, std::uint8_t* /*out*/,
                           std::uint32_t /*count*/) {}
  virtual void DecipherCbc(const std::uint8_t* /*in*/, std::uint8_t* /*out*/,
                           std::uint32_t /*count*/) {}
  virtual void EncipherCfb8(const std::uint8_t* /*in*/, std::uint8_t* /*out*/,
                            std::uint32_t /*count*/) {}
  virtual void DecipherCfb8(const std::uint8_t* /*in*/, std::uint8_t* /*out*/,
                            std::uint32_t /*count*/) {}
  virtual void EncipherCfbBlock(const std::uint8_t* /*in*/, std::uint8_t* /*out*/,
                                std::uint32_t /*count*/) {}
  virtual void DecipherCfbBlock(const std::uint8_t* /*in*/, std::uint8_t* /*out*/,
                                std::uint32_t /*count*/) {}
  virtual void EncipherOfb(const std::uint8_t* /*in*/, std::uint8_t* /*out*/,
                           std::uint32_t /*count*/) {}
  virtual void DecipherOfb(const std::uint8_t* /*in*/, std::uint8_t* /*out*/,
                           std::uint32_t /*count*/) {}
  virtual void EncipherCtr(const std::uint8_t* /*in*/, std::uint8_t* /*out*/,
                           std::uint32_t /*count*/) {}
  virtual void DecipherCtr(const std::uint8_t* /*in*/, std::uint8_t* /*out*/,
                           std::uint32_t /*count*/) {}

 protected:
  // Builds the key schedule from the first sizeBits / 8 key bytes.
  virtual void ScheduleKey(const std::uint8_t* /*key*/, std::uint32_t /*sizeBits*/) {}
  // Raises EDCP_blockcipher "Cipher not initialized" on an unkeyed cipher.
  void RequireKeyed() const;

 private:
  TDCP_ciphermode cipherMode_ = cmCBC;
};

}  // namespace olvin

// The general hash: a started flag and the descriptors, with no algorithm of its own.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace olvin {

class TDCP_hash {
 public:
  // Class-level descriptors; a derived hash shadows them and answers them through the accessors.
  static constexpr int kAlgorithmId = -1;
  static constexpr std::string_view kAlgorithmName = "";
  static constexpr int kHashBits = -1;

  static std::unique_ptr<TDCP_hash> Create();

  virtual ~TDCP_hash() = default;

  virtual int AlgorithmId() const { return kAlgorithmId; }
  virtual std::string_view AlgorithmName() const { return kAlgorithmName; }
  virtual int HashBits() const { return kHashBits; }
  // Checks the algorithm against its published vectors; the general hash has none and gives false.
  virtual bool RunSelfTest() const { return false; }

  int Id() const { return AlgorithmId(); }
  std::string_view Algorithm() const { return AlgorithmName(); }
  int HashSize() const { return HashBits(); }
  bool IsStarted() const { return isStarted_; }

  // The general hash does nothing here; an algorithm gives these their meaning.
  virtual void StartHash() {}
  // Writes HashBits / 8 bytes to digest and leaves the hash unstarted.
  virtual void FinishHash(std::uint8_t* /*digest*/) {}
  virtual void WipeHash() {}
  virtual void HashBytes(const std::uint8_t* /*bytes*/, std::uint32_t /*count*/) {}

  void HashText(std::string_view text);

 protected:
  bool isStarted_ = false;
};

// A hash class as KeyFromPassphrase takes it: the function that creates a hash of that class.
using TDCP_hashclass = std::unique_ptr<TDCP_hash> (*)();

}  // namespace olvin

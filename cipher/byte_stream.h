// The byte streams that the stream encodings read from and write to, and their in-memory forms.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace olvin {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to count bytes into buffer; gives the number delivered (0 at the end). May throw.
  virtual std::size_t Read(std::uint8_t* buffer, std::size_t count) = 0;
};

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Writes all count bytes or throws (a sink that takes fewer bytes than offered reports it).
  virtual void Write(const std::uint8_t* data, std::size_t count) = 0;
};

// Reads the given bytes from first to last. It does not copy them: they must outlive the source.
class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
  std::size_t Read(std::uint8_t* buffer, std::size_t count) override;

 private:
  std::string_view bytes_;
};

// Collects every byte written to it, in order.
class MemorySink final : public ByteSink {
 public:
  void Write(const std::uint8_t* data, std::size_t count) override;
  const std::string& Bytes() const { return bytes_; }
  std::string TakeBytes() { return std::move(bytes_); }
  void Reserve(std::size_t size) { bytes_.reserve(size); }

 private:
  std::string bytes_;
};

}  // namespace olvin

/*
 * Gathers lines in memory and hands them to the sink in large writes.
 */
#include "platform/text_writer.h"

#include <cstdint>

namespace olvin {

namespace {

constexpr std::size_t FlushBytes = 64 * 1024;

}  // namespace

TextWriter::TextWriter(ByteSink& sink) : sink_(sink) {}

void TextWriter::WriteLine(std::string_view line) {
  buffer_ += line;
  buffer_ += "\r\n";
  // Checked after the whole line is added, so a long line can take the buffer past the limit.
  if (buffer_.size() >= FlushBytes) Flush();
}

void TextWriter::Flush() {
  sink_.Write(reinterpret_cast<const std::uint8_t*>(buffer_.data()), buffer_.size());
  buffer_.clear();
}

}  // namespace olvin

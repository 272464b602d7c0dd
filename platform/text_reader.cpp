#include "platform/text_reader.h"

#include <algorithm>
#include <cstdint>

namespace olvin {

namespace {

constexpr std::size_t BufferBytes = 64 * 1024;
constexpr char EndOfText = 26;

}  // namespace

TextReader::TextReader(ByteSource& file) : file_(file), buffer_(new char[BufferBytes]) {}

// Makes sure a byte is buffered; false at the end of the file.
bool TextReader::Fill() {
  if (next_ < end_) return true;
  if (ended_) return false;
  next_ = 0;
  end_ = file_.Read(reinterpret_cast<std::uint8_t*>(buffer_.get()), BufferBytes);
  ended_ = end_ == 0;
  return !ended_;
}

bool TextReader::AtEnd() {
  if (!Fill()) return true;
  if (buffer_[next_] != EndOfText) return false;
  // The rest of the file is not text: it is never read.
  ended_ = true;
  next_ = end_ = 0;
  return true;
}

std::string TextReader::ReadLine() {
  std::string line;
  if (AtEnd()) return line;
  while (Fill()) {
    const char* begin = buffer_.get() + next_;
    const char* end = buffer_.get() + end_;
    const char* lineFeed = std::find(begin, end, '\n');
    // The bytes between the CRs go in whole runs: a line has rarely more than its last CR.
    for (const char* run = begin; run != lineFeed;) {
      const char* carriageReturn = std::find(run, lineFeed, '\r');
      line.append(run, carriageReturn);
      run = carriageReturn == lineFeed ? lineFeed : carriageReturn + 1;
    }
    next_ = static_cast<std::size_t>(lineFeed - buffer_.get());
    if (lineFeed != end) {
      ++next_;
      break;
    }
  }
  return line;
}

}  // namespace olvin

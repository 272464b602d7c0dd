/*
 * Inflates gzip data held in memory into one string through zlib's streaming interface. Each pass
 * of InflateGzip refills the input if it is used up, grows the text by a bounded piece, inflates
 * into that piece and trims what was not filled, until the last member ends.
 */
#include "lexicon/dictzip.h"

#include <zlib.h>

#include <algorithm>

#include "lexicon/tool_error.h"

namespace olvin {

namespace {

constexpr int GzipWindow = 15 + 16;  // the largest window, with the gzip wrapper
constexpr std::size_t MinStep = std::size_t{4} << 10;
constexpr std::size_t Step = std::size_t{1} << 20;

// Frees zlib's state on every way out, exceptions included. open is set only after inflateInit2
// succeeds, and the struct must not be copied, or the state would be freed twice.
struct Inflater {
  z_stream stream{};
  bool open = false;
  ~Inflater() {
    if (open) inflateEnd(&stream);
  }
};

}  // namespace

bool IsGzip(std::string_view bytes) {
  return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1F &&
         static_cast<unsigned char>(bytes[1]) == 0x8B;
}

std::string InflateGzip(std::string_view bytes, const std::string& fileName, std::size_t maxBytes) {
  const auto fail = [&](const std::string& problem) -> void {
    throw ToolError(fileName + ": " + problem);
  };
  Inflater inflater;
  if (inflateInit2(&inflater.stream, GzipWindow) != Z_OK) fail("cannot start zlib");
  inflater.open = true;
  z_stream& z = inflater.stream;
  // zlib counts in 32 bits: the input is fed in pieces.
  std::size_t fed = 0;
  std::string text;
  int status = Z_OK;
  while (true) {
    if (z.avail_in == 0 && fed < bytes.size()) {
      const std::size_t piece = std::min<std::size_t>(bytes.size() - fed, Step * 64);
      z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + fed));
      z.avail_in = static_cast<uInt>(piece);
      fed += piece;
    }
    // Tested before the text grows, which also keeps room below from being zero.
    if (text.size() >= maxBytes) {
      fail("inflates to more than " + std::to_string(maxBytes) + " bytes");
    }
    // While the buffer is filled each time, the text doubles: 4096 bytes, 8192, 16384, up to steps
    // of 1 MiB.
    const std::size_t before = text.size();
    // Grows with the text, so that a small file costs a small buffer.
    const std::size_t room = std::min(std::max(MinStep, std::min(Step, before)), maxBytes - before);
    text.resize(before + room);
    z.next_out = reinterpret_cast<Bytef*>(text.data() + before);
    z.avail_out = static_cast<uInt>(room);
    status = inflate(&z, Z_NO_FLUSH);
    text.resize(before + (room - z.avail_out));
    if (status == Z_STREAM_END) {
      // Another member may follow, as gzip allows.
      if (z.avail_in == 0 && fed == bytes.size()) break;
      if (inflateReset(&z) != Z_OK) fail("cannot restart zlib");
      continue;
    }
    if (status == Z_DATA_ERROR || status == Z_NEED_DICT) {
      // The position counts compressed bytes: with 100 fed and 30 unread it is 70.
      fail("broken gzip stream at byte " + std::to_string(fed - z.avail_in) + " (" +
           (z.msg != nullptr ? z.msg : "data error") + ")");
    }
    if (status == Z_MEM_ERROR) fail("out of memory while inflating");
    // Used-up input with output room to spare means the stream wants bytes that do not exist. If
    // the room is full, zlib may still hold output, so the loop goes on.
    const bool noProgress =
        status == Z_BUF_ERROR || (z.avail_in == 0 && fed == bytes.size() && z.avail_out != 0);
    if (noProgress && z.avail_in == 0 && fed == bytes.size()) {
      fail("gzip stream ends early, after " + std::to_string(text.size()) + " bytes of text");
    }
  }
  return text;
}

}  // namespace olvin

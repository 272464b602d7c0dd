#include "knowledge/dictionary_load.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "knowledge/cbc_pieces.h"
#include "platform/errors.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace olvin {

namespace {

// Blocks deciphered as one piece, and bytes split into lines as one part: 1 MB, a few
// milliseconds of work. A smaller text is one piece and one part.
constexpr std::size_t BlocksPerPiece = 1 << 17;
constexpr std::size_t BytesPerPart = std::size_t{1} << 20;

// A stream pass counts at most 2^32 - 1 bytes; no list could take more anyway.
std::uint32_t StreamLength(std::uint64_t size) {
  if (size > std::numeric_limits<std::uint32_t>::max()) {
    throw EInvalidOperation("Text exceeds memo capacity");
  }
  return static_cast<std::uint32_t>(size);
}

// Bit i is set where bytes[i] is a CR or an LF, for count bytes, at most 64.
std::uint64_t BreakBits(const char* bytes, std::size_t count) {
#if defined(__SSE2__)
  if (count == 64) {
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    std::uint64_t bits = 0;
    for (int i = 0; i < 4; ++i) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * i));
      const int found =
          _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)));
      bits |= std::uint64_t{static_cast<std::uint16_t>(found)} << (16 * i);
    }
    return bits;
  }
#endif
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < count; ++i) {
    bits |= std::uint64_t{bytes[i] == '\r' || bytes[i] == '\n'} << i;
  }
  return bits;
}

// Calls visit(begin, length) for each line: CR LF, LF and CR each end a line, and a break at the
// very end starts no further line. The breaks are found 64 bytes at a time, a few instructions a
// line. visit may overwrite the text below the end of the line it is given.
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
  const char* const bytes = text.data();
  const std::size_t size = text.size();
  std::size_t begin = 0;  // of the line not yet visited
  for (std::size_t block = 0; block < size; block += 64) {
    std::uint64_t breaks = BreakBits(bytes + block, std::min<std::size_t>(64, size - block));
    for (; breaks != 0; breaks &= breaks - 1) {
      const std::size_t at = block + static_cast<std::size_t>(std::countr_zero(breaks));
      if (at < begin) continue;  // the LF of a CR LF pair
      visit(bytes + begin, at - begin);
      begin = at + (bytes[at] == '\r' && at + 1 < size && bytes[at + 1] == '\n' ? 2 : 1);
    }
  }
  if (begin < size) visit(bytes + begin, size - begin);
}

// A part of the text split on a core of its own: where it begins, its lines and their bytes
// without the breaks, and where its first line and first byte go.
struct Part {
  std::size_t cut = 0;
  std::size_t lines = 0;
  std::size_t bytes = 0;
  std::size_t firstLine = 0;
  std::size_t firstByte = 0;
};

// What ForEachLine would visit, from byte counts alone (a loop the compiler vectorises): every
// CR and every LF is a break, except the LF of a CR LF pair; a text that does not end in a break
// has one line more.
void CountLines(std::string_view content, Part& part) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(content.data());
  const std::size_t size = content.size();
  std::size_t crs = 0;
  std::size_t lfs = 0;
  std::size_t pairs = 0;
  // Byte-wide sums over blocks short enough not to overflow them, which the compiler keeps in
  // vector registers.
  constexpr std::size_t Block = 255;
  for (std::size_t from = 0; from < size; from += Block) {
    const std::size_t to = std::min(size, from + Block);
    std::uint8_t blockCrs = 0;
    std::uint8_t blockLfs = 0;
    std::uint8_t blockPairs = 0;
    for (std::size_t i = from; i < to; ++i) {
      blockCrs += bytes[i] == '\r';
      blockLfs += bytes[i] == '\n';
    }
    for (std::size_t i = std::max<std::size_t>(from, 1); i < to; ++i) {
      blockPairs += (bytes[i] == '\n') & (bytes[i - 1] == '\r');
    }
    crs += blockCrs;
    lfs += blockLfs;
    pairs += blockPairs;
  }
  const bool endsInBreak = size > 0 && (bytes[size - 1] == '\r' || bytes[size - 1] == '\n');
  part.lines = crs + lfs - pairs + (size > 0 && !endsInBreak ? 1 : 0);
  part.bytes = size - crs - lfs;
}

// Moves the lines of content, which lies at bytes, down over their breaks, and writes to starts
// where each line will start once the part lies at base.
void CompactPart(char* bytes, std::string_view content, std::uint32_t base, std::uint32_t* starts) {
  std::uint32_t at = 0;
  ForEachLine(content, [&](const char* begin, std::size_t length) {
    *starts++ = base + at;
    std::memmove(bytes + at, begin, length);
    at += static_cast<std::uint32_t>(length);
  });
}

// Where the content is cut into parts: just after a line feed, which always ends a line, so no
// line and no CR LF pair is cut. Ends with a part that begins at the end of the content.
std::vector<Part> CutIntoParts(std::string_view content) {
  const std::size_t parts = std::max<std::size_t>(content.size() / BytesPerPart, 1);
  std::vector<Part> cut(1);
  for (std::size_t part = 1; part < parts; ++part) {
    const std::size_t lf =
        content.find('\n', std::max(content.size() / parts * part, cut.back().cut));
    if (lf == std::string_view::npos || lf + 1 >= content.size()) break;
    cut.push_back({lf + 1});
  }
  cut.push_back({content.size()});
  return cut;
}

// The text is split where it lies: each part counts its lines, then moves them down over their
// breaks within its own bytes and writes their final starts, each on a core of its own; last,
// each part moves down to the end of the one before, a short copy beside the search for breaks.
// Shrinking the text gives its tail back to the system without a copy.
DictionaryList SplitAndIndex(LargeArray<char> text, std::size_t contentBytes, WorkTeam& team) {
  char* const bytes = text.data();
  std::vector<Part> parts = CutIntoParts({bytes, contentBytes});
  const std::size_t count = parts.size() - 1;
  const auto partText = [&](std::size_t part) {
    return std::string_view(bytes + parts[part].cut, parts[part + 1].cut - parts[part].cut);
  };
  team.ForEach(count, [&](std::size_t part) { CountLines(partText(part), parts[part]); });
  for (std::size_t part = 1; part <= count; ++part) {
    parts[part].firstLine = parts[part - 1].firstLine + parts[part - 1].lines;
    parts[part].firstByte = parts[part - 1].firstByte + parts[part - 1].bytes;
  }
  const std::size_t lineBytes = parts[count].firstByte;
  // The line starts, sized to the lines there are.
  LargeArray<std::uint32_t> starts(parts[count].firstLine + 1);
  starts.SetSize(parts[count].firstLine + 1);
  team.ForEach(count, [&](std::size_t part) {
    CompactPart(bytes + parts[part].cut, partText(part),
                static_cast<std::uint32_t>(parts[part].firstByte),
                starts.data() + parts[part].firstLine);
  });
  for (std::size_t part = 1; part < count; ++part) {
    std::memmove(bytes + parts[part].firstByte, bytes + parts[part].cut, parts[part].bytes);
  }
  starts[starts.size() - 1] = static_cast<std::uint32_t>(lineBytes);
  text.SetSize(lineBytes);
  text.ShrinkToSize();
  LineIndex index(text.data(), starts.Span(), team);
  return DictionaryList(std::move(text), std::move(starts), std::move(index), contentBytes);
}

std::size_t ContentSize(const LargeArray<char>& text) {
  const void* nul = std::memchr(text.data(), '\0', text.size());
  return nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - text.data()) : text.size();
}

}  // namespace

// One team of threads for the whole load: reserve, read and decipher the text, check it against
// the capacity, then split and index it.
DictionaryList LoadDictionary(ReadableFile& file, std::size_t capacity) {
  WorkTeam team;
  LargeArray<char> text = DecipherDictionary(file, team);
  const std::size_t content = ContentSize(text);
  if (content > capacity) throw EInvalidOperation("Text exceeds memo capacity");
  return SplitAndIndex(std::move(text), content, team);
}

// What can fail is reserved first: the text, sized to the file, and the keyed ciphers of its
// pieces. The file comes in one read: a file cut short while it is read must not pass for a
// shorter dictionary. The stream form is one CBC pass over the whole file, which is what a stream
// pass in chunks of whole blocks gives too, so the pieces decipher it where it lies.
LargeArray<char> DecipherDictionary(ReadableFile& file, WorkTeam& team) {
  const std::uint32_t length = StreamLength(file.Size());
  LargeArray<char> text(length);
  text.SetSize(length);
  CbcPieces pieces(length, BlocksPerPiece);
  if (file.Read(reinterpret_cast<std::uint8_t*>(text.data()), length) != length) {
    throw EInOutError(EInOutError::ReadBeyondEndOfFile);
  }
  pieces.Decipher({reinterpret_cast<std::uint8_t*>(text.data()), length}, team);
  return text;
}

DictionaryList ListOfText(std::string_view text, std::size_t capacity) {
  text = text.substr(0, text.find('\0'));
  if (text.size() > capacity) throw EInvalidOperation("Text exceeds memo capacity");
  LargeArray<char> copy(text.size());
  copy.SetSize(text.size());
  text.copy(copy.data(), text.size());
  WorkTeam team;
  return SplitAndIndex(std::move(copy), text.size(), team);
}

}  // namespace olvin

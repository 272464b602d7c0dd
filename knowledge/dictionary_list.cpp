#include "knowledge/dictionary_list.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "platform/errors.h"
#include "platform/parallel_split.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace olvin {

namespace {

// Bytes of text split into lines as one piece at least (a few milliseconds of work); a smaller
// text is split in one piece.
constexpr std::size_t BytesPerPart = std::size_t{1} << 20;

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

// The lines of a part of the text and their bytes without the line breaks.
struct LineTally {
  std::size_t lines = 0;
  std::size_t bytes = 0;
};

// What ForEachLine would visit, from byte counts alone (a loop the compiler vectorises): every
// CR and every LF is a break, except the LF of a CR LF pair; a text that does not end in a break
// has one line more.
LineTally CountLines(std::string_view content) {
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
  return {crs + lfs - pairs + (size > 0 && !endsInBreak ? 1 : 0), size - crs - lfs};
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

}  // namespace

DictionaryList::Load::Load(std::size_t size) : text_(size) {
  text_.SetSize(size);
  PrefaultLarge(text_.data(), size);
}

std::size_t DictionaryList::Load::ContentSize() const {
  const void* nul = std::memchr(text_.data(), '\0', text_.size());
  return nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - text_.data())
             : text_.size();
}

// A content of n bytes has at most n + 1 lines. The room is only address space until it is
// written, and what the lines do not take is given back.
DictionaryList::Load::Room DictionaryList::Load::RoomFor(std::size_t contentBytes) {
  Room room;
  room.starts_ = LargeArray<std::uint32_t>(contentBytes + 2);
  room.slots_ = LargeArray<std::uint32_t>(LineIndex::SlotsFor(contentBytes + 1));
  room.parts_.resize(ParallelParts(contentBytes, BytesPerPart) + 1);
  return room;
}

void DictionaryList::Load::Take(Room room) noexcept {
  parts_ = std::move(room.parts_);
  starts_ = std::move(room.starts_);
  slots_ = std::move(room.slots_);
}

// Where the content is cut into parts that are compacted at once: just after a line feed, which
// always ends a line, so no line and no CR LF pair is cut. Ends with a part that begins at the
// end of the content; parts_ keeps only those in use.
void DictionaryList::Load::SplitIntoParts(std::size_t contentBytes) {
  const std::string_view content(text_.data(), contentBytes);
  const std::size_t parts = std::min(parts_.size() - 1, ParallelParts(contentBytes, BytesPerPart));
  std::size_t used = 1;
  parts_[0].cut = 0;
  for (std::size_t part = 1; part < parts; ++part) {
    const std::size_t from = std::max(contentBytes / parts * part, parts_[used - 1].cut);
    const std::size_t lf = content.find('\n', from);
    if (lf == std::string_view::npos || lf + 1 >= contentBytes) break;
    parts_[used++].cut = lf + 1;
  }
  parts_[used].cut = contentBytes;
  parts_.erase(parts_.begin() + static_cast<std::ptrdiff_t>(used) + 1, parts_.end());
}

// Counts the lines of each part and then compacts the parts, each on its own core and within its
// own bytes, writing the final line starts straight away; last, each part moves down to the end
// of the one before, a short copy beside the search for line breaks. False when stopped.
bool DictionaryList::Load::CompactLines(std::size_t contentBytes, const std::atomic<bool>& stop) {
  SplitIntoParts(contentBytes);
  const std::size_t parts = parts_.size() - 1;
  char* const bytes = text_.data();
  const auto partText = [&](std::size_t part) {
    return std::string_view(bytes + parts_[part].cut, parts_[part + 1].cut - parts_[part].cut);
  };
  ParallelSplit(parts, 1, [&](std::size_t begin, std::size_t end) {
    for (std::size_t part = begin; part < end && !stop.load(std::memory_order_relaxed); ++part) {
      const LineTally count = CountLines(partText(part));
      parts_[part].lines = count.lines;
      parts_[part].bytes = count.bytes;
    }
  });
  if (stop.load(std::memory_order_relaxed)) return false;
  for (std::size_t part = 1; part <= parts; ++part) {
    parts_[part].firstLine = parts_[part - 1].firstLine + parts_[part - 1].lines;
    parts_[part].firstByte = parts_[part - 1].firstByte + parts_[part - 1].bytes;
  }
  starts_.SetSize(parts_[parts].firstLine + 1);
  ParallelSplit(parts, 1, [&](std::size_t begin, std::size_t end) {
    for (std::size_t part = begin; part < end && !stop.load(std::memory_order_relaxed); ++part) {
      CompactPart(bytes + parts_[part].cut, partText(part),
                  static_cast<std::uint32_t>(parts_[part].firstByte),
                  starts_.data() + parts_[part].firstLine);
    }
  });
  if (stop.load(std::memory_order_relaxed)) return false;
  for (std::size_t part = 1; part < parts && !stop.load(std::memory_order_relaxed); ++part) {
    std::memmove(bytes + parts_[part].firstByte, bytes + parts_[part].cut, parts_[part].bytes);
  }
  starts_[starts_.size() - 1] = static_cast<std::uint32_t>(parts_[parts].firstByte);
  return true;
}

// The text is split where it lies and its lines are moved down over the line breaks, so the one
// buffer ends up holding the lines back to back; shrinking a large block gives its tail back to
// the system without a copy.
void DictionaryList::Load::Build(std::size_t contentBytes, const std::atomic<bool>& stop) noexcept {
  loadedBytes_ = contentBytes;
  if (!CompactLines(loadedBytes_, stop) || stop.load(std::memory_order_relaxed)) return;
  text_.SetSize(starts_[starts_.size() - 1]);
  text_.ShrinkToSize();
  starts_.ShrinkToSize();
  if (stop.load(std::memory_order_relaxed)) return;
  index_ = LineIndex(std::move(slots_), text_.data(), starts_.Span(), stop);
}

void DictionaryList::Load::Build() noexcept {
  const std::atomic<bool> never{false};
  Build(ContentSize(), never);
}

DictionaryList::DictionaryList() : DictionaryList(MaxTextBytes) {}

// The initial line is the control's own content, whatever the capacity.
DictionaryList::DictionaryList(std::size_t capacityBytes) : capacity_(MaxTextBytes) {
  LoadFromText("Memo3");
  capacity_ = std::min(capacityBytes, MaxTextBytes);
}

std::size_t DictionaryList::LineCount() const {
  Complete();
  return starts_.size() - 1;
}

std::string_view DictionaryList::Line(std::size_t i) const {
  Complete();
  if (i >= LineCount()) return {};
  return {text_.data() + starts_[i], starts_[i + 1] - starts_[i]};
}

void DictionaryList::LoadFromText(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  if (text.size() > capacity_) throw EInvalidOperation("Text exceeds memo capacity");
  LoadInPlace(text.size(), [text](char* buffer) { std::memcpy(buffer, text.data(), text.size()); });
}

// Nothing changes before the new content is complete.
void DictionaryList::LoadInPlace(std::size_t size, const std::function<void(char* buffer)>& fill) {
  Load load(size);
  fill(load.Buffer());
  const std::size_t content = load.ContentSize();
  if (content > capacity_) throw EInvalidOperation("Text exceeds memo capacity");
  load.Reserve(content);
  const std::atomic<bool> never{false};
  load.Build(content, never);
  TakeBuilt(std::move(load));
}

void DictionaryList::TakeBuilt(Load&& load) noexcept {
  completion_.reset();
  Install(std::move(load));
}

void DictionaryList::TakeLater(std::unique_ptr<Completion> completion) {
  completion_ = std::move(completion);
}

void DictionaryList::CompleteNow() const {
  // Taken out first, so that the completion ends (and its worker with it) once it has given
  // its load.
  const std::unique_ptr<Completion> completion = std::move(completion_);
  Install(completion->Finish());
}

void DictionaryList::Install(Load&& loaded) const noexcept {
  text_ = std::move(loaded.text_);
  loadedBytes_ = loaded.loadedBytes_;
  starts_ = std::move(loaded.starts_);
  index_ = std::move(loaded.index_);
}

std::ptrdiff_t DictionaryList::FindLine(std::string_view text) const {
  Complete();
  return index_.Find(text_.data(), starts_.Span(), text);
}

std::size_t DictionaryList::MemoryBytes() const {
  Complete();
  return sizeof(*this) + text_.Capacity() + starts_.Capacity() * sizeof(std::uint32_t) +
         index_.MemoryBytes();
}

}  // namespace olvin

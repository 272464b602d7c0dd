#include "knowledge/dictionary_list.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "knowledge/errors.h"
#include "knowledge/parallel_split.h"

namespace olvin {

namespace {

// Bytes of text compacted as one piece at least; a smaller text is compacted in one.
constexpr std::size_t BytesPerThread = std::size_t{4} << 20;

const char* FindByte(const char* from, const char* to, char byte) {
  const void* found = std::memchr(from, byte, static_cast<std::size_t>(to - from));
  return found ? static_cast<const char*>(found) : to;
}

// Calls visit(begin, length) for each line: CR LF, LF and CR each end a line, and a break at the
// very end starts no further line. The next LF is remembered between lines, so a text of lone CRs
// is not searched to its end once per line.
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
  const char* at = text.data();
  const char* const end = at + text.size();
  const char* nextLf = FindByte(at, end, '\n');
  while (at < end) {
    if (nextLf < at) nextLf = FindByte(at, end, '\n');
    const char* lineEnd = FindByte(at, nextLf, '\r');
    visit(at, static_cast<std::size_t>(lineEnd - at));
    if (lineEnd == end) return;
    at = lineEnd + 1;
    if (*lineEnd == '\r' && at < end && *at == '\n') ++at;
  }
}

// The lines of a part of the text and their bytes without the line breaks.
struct LineCount {
  std::size_t lines = 0;
  std::size_t bytes = 0;
};

// What ForEachLine would visit, from byte counts alone (a loop the compiler vectorises): every
// CR and every LF is a break, except the LF of a CR LF pair; a text that does not end in a break
// has one line more.
LineCount CountLines(std::string_view content) {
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

// Where a large text is cut into parts that are compacted at once: just after a line feed, which
// always ends a line, so no line and no CR LF pair is cut.
std::vector<std::size_t> PartCuts(std::string_view content) {
  const std::size_t parts = ParallelParts(content.size(), BytesPerThread);
  std::vector<std::size_t> cuts{0};
  for (std::size_t part = 1; part < parts; ++part) {
    const std::size_t from = std::max(content.size() / parts * part, cuts.back());
    const std::size_t lf = content.find('\n', from);
    if (lf == std::string_view::npos || lf + 1 >= content.size()) break;
    cuts.push_back(lf + 1);
  }
  cuts.push_back(content.size());
  return cuts;
}

// Counts the lines of each part and then compacts the parts, each on its own core and within its
// own bytes, writing the final line starts straight away; last, each part moves down to the end
// of the one before, a short copy beside the search for line breaks. Gives the start of each line
// and then the end of the last.
LargeVector<std::uint32_t> CompactLines(char* bytes, std::string_view content) {
  const std::vector<std::size_t> cuts = PartCuts(content);
  const std::size_t parts = cuts.size() - 1;
  const auto partText = [&](std::size_t part) {
    return content.substr(cuts[part], cuts[part + 1] - cuts[part]);
  };
  std::vector<LineCount> counts(parts);
  ParallelSplit(parts, 1, [&](std::size_t begin, std::size_t end) {
    for (std::size_t part = begin; part < end; ++part) counts[part] = CountLines(partText(part));
  });
  std::vector<LineCount> firsts(parts);  // the first line of each part and its final place
  for (std::size_t part = 1; part < parts; ++part) {
    firsts[part] = {firsts[part - 1].lines + counts[part - 1].lines,
                    firsts[part - 1].bytes + counts[part - 1].bytes};
  }
  LargeVector<std::uint32_t> starts;
  starts.resize(firsts.back().lines + counts.back().lines + 1);
  ParallelSplit(parts, 1, [&](std::size_t begin, std::size_t end) {
    for (std::size_t part = begin; part < end; ++part) {
      CompactPart(bytes + cuts[part], partText(part),
                  static_cast<std::uint32_t>(firsts[part].bytes),
                  starts.data() + firsts[part].lines);
    }
  });
  for (std::size_t part = 1; part < parts; ++part) {
    std::memmove(bytes + firsts[part].bytes, bytes + cuts[part], counts[part].bytes);
  }
  starts.back() = static_cast<std::uint32_t>(firsts.back().bytes + counts.back().bytes);
  return starts;
}

}  // namespace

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
  return {text_.get() + starts_[i], starts_[i + 1] - starts_[i]};
}

void DictionaryList::LoadFromText(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  if (text.size() > capacity_) throw EInvalidOperation("Text exceeds memo capacity");
  LoadInPlace(text.size(), [text](char* buffer) { std::memcpy(buffer, text.data(), text.size()); });
}

// The text is read where it lies and its lines are moved down over the line breaks, so the one
// buffer ends up holding the lines back to back; shrinking a large block gives its tail back to
// the system without a copy. Nothing changes before the new content is complete.
void DictionaryList::LoadInPlace(std::size_t size, const std::function<void(char* buffer)>& fill) {
  Text lines(static_cast<char*>(AllocateLarge(size)));
  if (!lines) throw std::bad_alloc();
  PrefaultLarge(lines.get(), size);
  fill(lines.get());
  const std::string_view text(lines.get(), size);
  const std::string_view content = text.substr(0, text.find('\0'));
  if (content.size() > capacity_) throw EInvalidOperation("Text exceeds memo capacity");
  LargeVector<std::uint32_t> starts = CompactLines(lines.get(), content);
  if (char* shrunk = static_cast<char*>(std::realloc(lines.get(), std::max(starts.back(), 1u)))) {
    lines.release();
    lines.reset(shrunk);
  }
  LineIndex index(lines.get(), starts);
  completion_.reset();
  text_ = std::move(lines);
  textBytes_ = starts.back();
  loadedBytes_ = content.size();
  starts_ = std::move(starts);
  index_ = std::move(index);
}

void DictionaryList::TakeLoaded(DictionaryList&& loaded) {
  loaded.Complete();
  if (loaded.loadedBytes_ > capacity_) throw EInvalidOperation("Text exceeds memo capacity");
  completion_.reset();
  Install(std::move(loaded));
}

void DictionaryList::TakeLater(std::unique_ptr<Completion> completion) {
  completion_ = std::move(completion);
}

void DictionaryList::CompleteNow() const {
  // Taken out first: a load that failed is not waited for again, and the list keeps what it had.
  const std::unique_ptr<Completion> completion = std::move(completion_);
  Install(completion->Finish());
}

void DictionaryList::Install(DictionaryList&& loaded) const {
  text_ = std::move(loaded.text_);
  textBytes_ = loaded.textBytes_;
  loadedBytes_ = loaded.loadedBytes_;
  starts_ = std::move(loaded.starts_);
  index_ = std::move(loaded.index_);
}

std::ptrdiff_t DictionaryList::FindLine(std::string_view text) const {
  Complete();
  return index_.Find(text_.get(), starts_, text);
}

std::size_t DictionaryList::MemoryBytes() const {
  Complete();
  return sizeof(*this) + textBytes_ + starts_.capacity() * sizeof(std::uint32_t) +
         index_.MemoryBytes();
}

}  // namespace olvin

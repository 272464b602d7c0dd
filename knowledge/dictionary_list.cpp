#include "knowledge/dictionary_list.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <span>
#include <utility>

#include "knowledge/errors.h"
#include "knowledge/text.h"

namespace olvin {

namespace {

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

}  // namespace

DictionaryList::DictionaryList() : DictionaryList(MaxTextBytes) {}

// The initial line is the control's own content, whatever the capacity.
DictionaryList::DictionaryList(std::size_t capacityBytes) : capacity_(MaxTextBytes) {
  LoadFromText("Memo3");
  capacity_ = std::min(capacityBytes, MaxTextBytes);
}

std::size_t DictionaryList::LineCount() const {
  return starts_.size() - 1;
}

std::string_view DictionaryList::Line(std::size_t i) const {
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
// the system without a copy.
void DictionaryList::LoadInPlace(std::size_t size, const std::function<void(char* buffer)>& fill) {
  Text lines(static_cast<char*>(std::malloc(std::max<std::size_t>(size, 1))));
  if (!lines) throw std::bad_alloc();
  fill(lines.get());
  const std::string_view text(lines.get(), size);
  const std::string_view content = text.substr(0, text.find('\0'));
  if (content.size() > capacity_) throw EInvalidOperation("Text exceeds memo capacity");

  std::size_t lineCount = 0;
  ForEachLine(content, [&](const char*, std::size_t) { ++lineCount; });
  std::vector<std::uint32_t> starts;
  starts.reserve(lineCount + 1);
  std::array<std::uint32_t, LengthBuckets + 1> bucketBegins{};
  std::uint32_t at = 0;
  ForEachLine(content, [&](const char* begin, std::size_t length) {
    starts.push_back(at);
    std::memmove(lines.get() + at, begin, length);
    at += static_cast<std::uint32_t>(length);
    ++bucketBegins[std::min(length, LengthBuckets - 1) + 1];
  });
  starts.push_back(at);
  if (char* shrunk = static_cast<char*>(std::realloc(lines.get(), std::max<std::size_t>(at, 1)))) {
    lines.release();
    lines.reset(shrunk);
  }

  // Counting sort by length bucket; filling in line order keeps each bucket in line order.
  for (std::size_t b = 1; b <= LengthBuckets; ++b) bucketBegins[b] += bucketBegins[b - 1];
  std::vector<std::uint32_t> startsByLength(lineCount);
  auto next = bucketBegins;
  for (std::size_t i = 0; i < lineCount; ++i) {
    const std::size_t length = starts[i + 1] - starts[i];
    startsByLength[next[std::min(length, LengthBuckets - 1)]++] = starts[i];
  }

  text_ = std::move(lines);
  textBytes_ = at;
  starts_ = std::move(starts);
  startsByLength_ = std::move(startsByLength);
  bucketBegins_ = bucketBegins;
}

// Among the lines that start at one offset all but the last are empty, so an empty line is the
// first of them and a non-empty line the last.
std::size_t DictionaryList::LineOfStart(std::uint32_t start, std::size_t length) const {
  const auto lines = std::span(starts_).first(LineCount());
  if (length == 0) return std::lower_bound(lines.begin(), lines.end(), start) - lines.begin();
  return std::upper_bound(lines.begin(), lines.end(), start) - lines.begin() - 1;
}

std::ptrdiff_t DictionaryList::FindLine(std::string_view text) const {
  const std::size_t bucket = std::min(text.size(), LengthBuckets - 1);
  const bool exactLength = bucket < LengthBuckets - 1;
  for (std::uint32_t k = bucketBegins_[bucket]; k < bucketBegins_[bucket + 1]; ++k) {
    const std::uint32_t start = startsByLength_[k];
    if (exactLength) {
      if (EqualIgnoringCase({text_.get() + start, text.size()}, text)) {
        return static_cast<std::ptrdiff_t>(LineOfStart(start, text.size()));
      }
      continue;
    }
    const std::size_t line = LineOfStart(start, 1);
    if (EqualIgnoringCase(Line(line), text)) return static_cast<std::ptrdiff_t>(line);
  }
  return -1;
}

std::size_t DictionaryList::MemoryBytes() const {
  return sizeof(*this) + textBytes_ + starts_.capacity() * sizeof(std::uint32_t) +
         startsByLength_.capacity() * sizeof(std::uint32_t);
}

}  // namespace olvin

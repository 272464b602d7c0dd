/*
 * Serves lines and lookups from one packed buffer and its offsets, which dictionary_load has
 * already split and indexed before they are moved in here.
 */
#include "knowledge/dictionary_list.h"

#include <utility>

#include "knowledge/dictionary_load.h"

namespace olvin {

DictionaryList::DictionaryList() : DictionaryList(ListOfText("Memo3", MaxTextBytes)) {}

DictionaryList::DictionaryList(LargeArray<char> lines, LargeArray<std::uint32_t> starts,
                               LineIndex index, std::size_t textBytes)
    : lines_(std::move(lines)),
      starts_(std::move(starts)),
      index_(std::move(index)),
      textBytes_(textBytes) {}

std::string_view DictionaryList::Line(std::size_t i) const {
  if (i >= LineCount()) return {};
  return {lines_.data() + starts_[i], starts_[i + 1] - starts_[i]};
}

std::ptrdiff_t DictionaryList::FindLine(std::string_view text) const {
  return index_.Find(lines_.data(), starts_.Span(), text);
}

// ListOfText finishes or throws before the assignment begins, which is why a refused text leaves
// the old lines in place.
void DictionaryList::LoadFromText(std::string_view text, std::size_t capacity) {
  *this = ListOfText(text, capacity);
}

std::size_t DictionaryList::MemoryBytes() const {
  return sizeof(*this) + lines_.Capacity() + starts_.Capacity() * sizeof(std::uint32_t) +
         index_.MemoryBytes();
}

}  // namespace olvin

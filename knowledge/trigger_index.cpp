#include "knowledge/trigger_index.h"

#include <algorithm>

namespace olvin {

namespace {

// FNV-1a: each byte folds into the hash of the bytes before it, which is what lets a search hash
// every prefix of its text in one pass.
constexpr std::uint64_t HashStart = 14695981039346656037ULL;
constexpr std::uint64_t HashFactor = 1099511628211ULL;

std::uint64_t HashStep(std::uint64_t hash, char byte) {
  return (hash ^ static_cast<unsigned char>(byte)) * HashFactor;
}

std::uint64_t HashOf(std::string_view text) {
  std::uint64_t hash = HashStart;
  for (const char byte : text) hash = HashStep(hash, byte);
  return hash;
}

// A slot's lower half numbers its entry from 1, so a free slot is 0; an index holds one entry per
// row of a table at most, far below 2^32.
constexpr std::uint64_t EntryBits = 0xFFFFFFFFULL;
constexpr int FirstSlotBits = 6;

std::uint64_t Tag(std::uint64_t hash) {
  return hash & ~EntryBits;
}

}  // namespace

std::size_t TriggerIndex::SlotOf(std::uint64_t hash) const {
  // FNV's low bits mix poorly; a Fibonacci multiply spreads the whole hash over the slot number.
  return static_cast<std::size_t>((hash * 0x9E3779B97F4A7C15ULL) >> (64 - slotBits_));
}

const TriggerIndex::Entry* TriggerIndex::Find(std::uint64_t hash, std::string_view prefix) const {
  if (slots_.empty()) return nullptr;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = SlotOf(hash);; slot = (slot + 1) & mask) {
    const std::uint64_t held = slots_[slot];
    if (held == 0) return nullptr;
    if (Tag(held) != Tag(hash)) continue;
    const Entry& entry = entries_[(held & EntryBits) - 1];
    if (entry.trigger == prefix) return &entry;
  }
}

void TriggerIndex::Place(std::size_t entry) {
  const std::uint64_t hash = entries_[entry].hash;
  const std::size_t mask = slots_.size() - 1;
  std::size_t slot = SlotOf(hash);
  while (slots_[slot] != 0) slot = (slot + 1) & mask;
  slots_[slot] = Tag(hash) | (entry + 1);
}

void TriggerIndex::Grow() {
  slotBits_ = slots_.empty() ? FirstSlotBits : slotBits_ + 1;
  slots_.assign(std::size_t{1} << slotBits_, 0);
  for (std::size_t entry = 0; entry < entries_.size(); ++entry) Place(entry);
}

void TriggerIndex::Add(std::string_view trigger, int row) {
  if (trigger.empty()) return;
  const std::uint64_t hash = HashOf(trigger);
  if (const Entry* known = Find(hash, trigger)) {
    Entry& entry = entries_[static_cast<std::size_t>(known - entries_.data())];
    entry.row = std::min(entry.row, row);
    return;
  }
  if ((entries_.size() + 1) * 2 > slots_.size()) Grow();
  entries_.push_back({trigger, hash, row});
  Place(entries_.size() - 1);
  const auto at = std::ranges::lower_bound(lengths_, trigger.size());
  if (at == lengths_.end() || *at != trigger.size()) lengths_.insert(at, trigger.size());
}

void TriggerIndex::Clear() {
  entries_.clear();
  slots_.clear();
  slotBits_ = 0;
  lengths_.clear();
}

int TriggerIndex::FirstRowBeginning(std::string_view text) const {
  int first = -1;
  std::uint64_t hash = HashStart;
  std::size_t hashed = 0;
  for (const std::size_t length : lengths_) {
    if (length > text.size()) break;
    for (; hashed < length; ++hashed) hash = HashStep(hash, text[hashed]);
    const Entry* entry = Find(hash, text.substr(0, length));
    if (entry != nullptr && (first < 0 || entry->row < first)) first = entry->row;
  }
  return first;
}

}  // namespace olvin

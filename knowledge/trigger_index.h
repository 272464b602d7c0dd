// TriggerIndex: the lowest row whose trigger begins a text, without comparing every trigger.
//
// The triggers are kept in a hash table by their bytes. A text is hashed one byte at a time, so
// the hash of each of its prefixes comes for the price of one byte more, and only a prefix as long
// as some trigger is looked up: a search costs one step per byte up to the longest trigger, and one
// probe per distinct trigger length, whatever the number of triggers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace olvin {

class TriggerIndex {
 public:
  // Adds a non-empty trigger (an empty one never begins a text and is ignored). A trigger added
  // again keeps the lower of its rows. The index keeps a view of the trigger, not a copy: its
  // bytes must stay where they are, unchanged, until the index is cleared or gone.
  void Add(std::string_view trigger, int row);
  void Clear();

  // The lowest row among the triggers that begin text, byte for byte; -1 when none does.
  int FirstRowBeginning(std::string_view text) const;

 private:
  struct Entry {
    std::string_view trigger;
    std::uint64_t hash;
    int row;
  };

  const Entry* Find(std::uint64_t hash, std::string_view prefix) const;
  std::size_t SlotOf(std::uint64_t hash) const;
  void Place(std::size_t entry);
  void Grow();

  std::vector<Entry> entries_;
  // Each slot holds 0 (free) or the hash's upper half beside the entry's number plus one, so that a
  // probe rarely has to read an entry that is not the one sought. A power of two, at most half
  // full.
  std::vector<std::uint64_t> slots_;
  int slotBits_ = 0;
  // The distinct trigger lengths, ascending.
  std::vector<std::size_t> lengths_;
};

}  // namespace olvin

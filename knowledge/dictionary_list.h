// The dictionary list: the dictionary's lines, numbered from 0, held in one buffer with line
// offsets. An entry is a headword line, its definition lines and a line "~~~".
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "knowledge/large_block.h"
#include "knowledge/line_index.h"

namespace olvin {

class DictionaryList {
 public:
  // The largest text the list takes, in bytes, so that every line offset fits 32 bits.
  static constexpr std::size_t MaxTextBytes = 0x7FFFFFFF;

  DictionaryList();  // holds the single line "Memo3" until loaded
  // A list that takes texts of at most capacityBytes bytes.
  explicit DictionaryList(std::size_t capacityBytes);

  // The rest of a load still running elsewhere (on a worker thread): Finish waits for it and
  // gives the list it made, or throws what it failed with. Destroying it ends the load early.
  class Completion {
   public:
    virtual ~Completion() = default;
    virtual DictionaryList Finish() = 0;
  };

  // The reads below wait for a load taken by TakeLater to complete.
  std::size_t LineCount() const;
  // Line i without its line break; the empty text at or past the end.
  std::string_view Line(std::size_t i) const;
  // The first line equal to text, ignoring case (ASCII and the Windows-1252 letters), or -1.
  std::ptrdiff_t FindLine(std::string_view text) const;

  // Replaces the list by the lines of text: CR LF, LF and CR each end a line, a final break adds
  // no line, a NUL ends the text. Throws EInvalidOperation "Text exceeds memo capacity" when the
  // text is too large; the list then keeps its previous content.
  void LoadFromText(std::string_view text);
  // The same for a text of size bytes that fill writes into the list's own buffer (a file read
  // and deciphered in place), so the text is never copied. When fill throws, the list keeps its
  // content.
  void LoadInPlace(std::size_t size, const std::function<void(char* buffer)>& fill);

  // Takes the content of loaded, a list loaded elsewhere (on another thread), as if its text had
  // been loaded here: a text past this list's capacity is refused as LoadFromText refuses it.
  void TakeLoaded(DictionaryList&& loaded);
  // Takes the content of a load that is still running, whose text is known to fit this list's
  // capacity; the first read of the list waits for it. When it fails, that read throws what it
  // failed with and the list keeps its previous content. Loading the list anew ends it.
  void TakeLater(std::unique_ptr<Completion> completion);

  // Waits for a load taken by TakeLater and takes its content, or throws what it failed with;
  // every read does this first.
  void Complete() const {
    if (completion_) [[unlikely]] {
      CompleteNow();
    }
  }

  std::size_t Capacity() const { return capacity_; }

  // Bytes the list holds, for the memory figures.
  std::size_t MemoryBytes() const;

 private:
  struct Free {
    void operator()(char* bytes) const { std::free(bytes); }
  };
  using Text = std::unique_ptr<char, Free>;

  void CompleteNow() const;
  void Install(DictionaryList&& loaded) const;

  std::size_t capacity_;
  // The content, which a load taken by TakeLater fills in when the list is first read.
  mutable Text text_;  // the lines back to back, without their breaks
  mutable std::size_t textBytes_ = 0;
  mutable std::size_t loadedBytes_ = 0;        // the loaded text up to a NUL, line breaks included
  mutable LargeVector<std::uint32_t> starts_;  // where each line starts in text_, then the end
  mutable LineIndex index_;                    // finds a line by its text in constant time
  mutable std::unique_ptr<Completion> completion_;
};

}  // namespace olvin

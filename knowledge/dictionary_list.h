// The dictionary list: the dictionary's lines, numbered from 0, held in one buffer with line
// offsets. An entry is a headword line, its definition lines and a line "~~~".
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "knowledge/line_index.h"
#include "platform/large_block.h"

namespace olvin {

class DictionaryList {
 public:
  // The largest text the list takes, in bytes, so that every line offset fits 32 bits.
  static constexpr std::size_t MaxTextBytes = 0x7FFFFFFF;

  DictionaryList();  // holds the single line "Memo3" until loaded
  // A list that takes texts of at most capacityBytes bytes.
  explicit DictionaryList(std::size_t capacityBytes);

  // One load of a text, in two halves: whatever can fail (the memory, the list's capacity) comes
  // first, so that Build, which splits the text into lines and indexes them, cannot fail and may
  // run later, on another thread.
  class Load {
   private:
    // A part of the content split on a core of its own: where it begins, its lines and their
    // bytes without the breaks, and where its first line goes.
    struct Part {
      std::size_t cut = 0;
      std::size_t lines = 0;
      std::size_t bytes = 0;
      std::size_t firstLine = 0;
      std::size_t firstByte = 0;
    };

   public:
    Load() = default;
    // Room for a text of size bytes, written into Buffer. Throws std::bad_alloc.
    explicit Load(std::size_t size);

    char* Buffer() { return text_.data(); }
    std::size_t Size() const { return text_.size(); }
    // The part of the text in the buffer that a list takes: up to its first NUL.
    std::size_t ContentSize() const;
    // The memory a load needs beyond its text: the line starts and the index for a content of
    // at most contentBytes bytes, as many as it could have lines (the room a text does not use
    // is given back by Build). Made apart from the load, so that it can be allocated while the
    // text is being deciphered elsewhere.
    class Room {
     private:
      friend class Load;
      LargeArray<std::uint32_t> starts_;
      LargeArray<std::uint32_t> slots_;
      std::vector<Part> parts_;
    };
    // Throws std::bad_alloc.
    static Room RoomFor(std::size_t contentBytes);
    void Take(Room room) noexcept;
    void Reserve(std::size_t contentBytes) { Take(RoomFor(contentBytes)); }
    // Splits the content of the buffer into lines and indexes them, on every core, in the room
    // taken; contentBytes is ContentSize(), measured once the buffer is written. Once stop is set
    // it ends between pieces (of a few milliseconds each), and the load is then fit only to be
    // destroyed.
    void Build(std::size_t contentBytes, const std::atomic<bool>& stop) noexcept;
    void Build() noexcept;

   private:
    friend class DictionaryList;
    void SplitIntoParts(std::size_t contentBytes);
    bool CompactLines(std::size_t contentBytes, const std::atomic<bool>& stop);

    LargeArray<char> text_;
    std::size_t loadedBytes_ = 0;
    LargeArray<std::uint32_t> starts_;
    LargeArray<std::uint32_t> slots_;
    std::vector<Part> parts_;
    LineIndex index_;
  };

  // The rest of a load still running elsewhere (on a worker thread): Finish waits for it and
  // gives the load, built; Ready tells, without waiting, whether Finish would wait. Destroying it
  // ends the load early.
  class Completion {
   public:
    virtual ~Completion() = default;
    virtual Load Finish() noexcept = 0;
    virtual bool Ready() const noexcept = 0;
  };

  // Whether a load taken by TakeLater still runs, so that a read would wait for it.
  bool Loading() const noexcept { return completion_ != nullptr && !completion_->Ready(); }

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

  // Takes the content of a load that is built.
  void TakeBuilt(Load&& load) noexcept;
  // Takes the content of a load that is still running, whose text is known to fit this list's
  // capacity and whose memory is all allocated, so it cannot fail; the first read of the list
  // waits for it. Loading the list anew ends it.
  void TakeLater(std::unique_ptr<Completion> completion);

  // Waits for a load taken by TakeLater and takes its content; every read does this first.
  void Complete() const {
    if (completion_) [[unlikely]] {
      CompleteNow();
    }
  }

  std::size_t Capacity() const { return capacity_; }

  // Bytes the list holds, for the memory figures.
  std::size_t MemoryBytes() const;

 private:
  void CompleteNow() const;
  void Install(Load&& loaded) const noexcept;

  std::size_t capacity_;
  // The content, which a load taken by TakeLater fills in when the list is first read.
  mutable LargeArray<char> text_;             // the lines back to back, without their breaks
  mutable std::size_t loadedBytes_ = 0;       // the loaded text up to a NUL, line breaks included
  mutable LargeArray<std::uint32_t> starts_;  // where each line starts in text_, then the end
  mutable LineIndex index_;                   // finds a line by its text in constant time
  mutable std::unique_ptr<Completion> completion_;
};

}  // namespace olvin

// Reads a text file line by line: LF ends a line, every CR is dropped (so CR LF ends one too),
// and a character 26 at the start of a line ends the text.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/file_system.h"

namespace olvin {

class TextReader {
 public:
  // Reads from file, which must outlive the reader.
  explicit TextReader(ByteSource& file);

  // The next line without its break; the empty line at the end of the text.
  std::string ReadLine();
  // Whether the text has no further line.
  bool AtEnd();

 private:
  bool Fill();

  ByteSource& file_;
  // Left uninitialised: only the bytes a read delivers are ever looked at, and a short file
  // then costs no more than its own bytes.
  std::unique_ptr<char[]> buffer_;
  std::size_t next_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;
};

}  // namespace olvin

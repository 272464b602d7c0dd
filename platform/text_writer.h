// Writes text lines, each followed by CR LF, through a buffer.
#pragma once

#include <string>
#include <string_view>

#include "cipher/byte_stream.h"

namespace olvin {

class TextWriter {
 public:
  // Writes to sink, which must outlive the writer.
  explicit TextWriter(ByteSink& sink);

  void WriteLine(std::string_view line);
  // Passes the buffered lines on to the sink. Lines still buffered when the writer is destroyed
  // are lost: a failure to write them must not go unreported.
  void Flush();

 private:
  ByteSink& sink_;
  std::string buffer_;
};

}  // namespace olvin

// Where the terminal chat reads its lines: a stream (a file or a pipe), or a person at a terminal.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

namespace olvin {

class ChatInput {
 public:
  virtual ~ChatInput() = default;
  // The next line, without its line end (LF or CR LF); nothing at the end of the input.
  virtual std::optional<std::string> ReadLine() = 0;
};

class StreamChatInput final : public ChatInput {
 public:
  explicit StreamChatInput(std::istream& in) : in_(in) {}
  std::optional<std::string> ReadLine() override;

 private:
  std::istream& in_;
};

}  // namespace olvin

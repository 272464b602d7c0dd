// What the terminal chat asks of the terminal: whether a stream is one, how wide it is, and
// holding typed keys back while a reply is being drawn.
#pragma once

#include <cstddef>

namespace olvin {

bool IsTerminal(int fd);

// The width of the terminal on fd, asked anew at each call so that a resize is seen; 80 when the
// terminal does not say.
std::size_t TerminalColumns(int fd);

// While held, keys typed on the terminal on fd are not echoed: they wait in its input, unseen,
// for the next line to be read, and cannot land in the middle of a reply. Ending the program by
// a signal meanwhile (Ctrl+C during a reply) puts the echo back first and ends the row on standard
// output, which shows the reply.
class EchoHold {
 public:
  explicit EchoHold(int fd) : fd_(fd) {}
  ~EchoHold() { Release(); }
  EchoHold(const EchoHold&) = delete;
  EchoHold& operator=(const EchoHold&) = delete;

  void Hold();
  void Release();

 private:
  int fd_;
  bool held_ = false;
};

}  // namespace olvin

#include "terminal/terminal.h"

#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <iterator>

namespace olvin {

namespace {

constexpr std::size_t DefaultColumns = 80;
constexpr int EndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// The terminal's settings before the hold, for the signal handler: only one hold is ever on.
int heldFd = -1;
termios settingsBeforeHold;
struct sigaction handlersBeforeHold[std::size(EndingSignals)];

void RestoreAndEnd(int signal) {
  tcsetattr(heldFd, TCSANOW, &settingsBeforeHold);
  // The reply stops where it was; the shell's prompt belongs on a row of its own.
  const ssize_t written = write(STDOUT_FILENO, "\r\n", 2);
  static_cast<void>(written);
  std::signal(signal, SIG_DFL);
  raise(signal);
}

}  // namespace

bool IsTerminal(int fd) {
  return isatty(fd) == 1;
}

std::size_t TerminalColumns(int fd) {
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return DefaultColumns;
  return size.ws_col;
}

void EchoHold::Hold() {
  if (held_ || tcgetattr(fd_, &settingsBeforeHold) != 0) return;
  heldFd = fd_;
  struct sigaction restore {};
  restore.sa_handler = RestoreAndEnd;
  sigemptyset(&restore.sa_mask);
  for (std::size_t i = 0; i < std::size(EndingSignals); ++i) {
    sigaction(EndingSignals[i], &restore, &handlersBeforeHold[i]);
  }
  termios quiet = settingsBeforeHold;
  quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
  // TCSANOW, not TCSAFLUSH: what is typed meanwhile is kept for the next line.
  tcsetattr(fd_, TCSANOW, &quiet);
  held_ = true;
}

void EchoHold::Release() {
  if (!held_) return;
  tcsetattr(fd_, TCSANOW, &settingsBeforeHold);
  for (std::size_t i = 0; i < std::size(EndingSignals); ++i) {
    sigaction(EndingSignals[i], &handlersBeforeHold[i], nullptr);
  }
  held_ = false;
}

}  // namespace olvin

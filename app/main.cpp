#include <QApplication>

#include "app/program.h"
#include "startup/dictionary_read_ahead.h"

int main(int argc, char* argv[]) {
  // The dictionary is read on another core while Qt starts and the windows are built; the
  // start-up sequence takes the read at its own step.
  const auto readAhead = olvin::DictionaryReadAhead::StartInCurrentDirectory();
  QApplication application(argc, argv);
  return olvin::RunProgram(readAhead.get());
}

// Both windows over a fresh data directory made the current one, with the error dialog recorded,
// the typewriter's pauses cut to nothing and the random generator fixed after start-up.
#pragma once

#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/error_dialog.h"
#include "app/help_window.h"
#include "app/main_window.h"
#include "knowledge/response_table.h"
#include "platform/random.h"
#include "startup/dictionary_read_ahead.h"

class WindowFixture {
 public:
  // The seed that replaces the time of day after start-up, so that every draw is known.
  static constexpr std::uint32_t Seed = 1042;

  // Starts a dictionary read-ahead in a data directory, as the program's main does.
  using ReadAheadStart =
      std::function<std::unique_ptr<olvin::DictionaryReadAhead>(const std::string& directory)>;

  // Copies the named files of the fixture folder into the data directory ("data2.dat" is
  // enciphered from the fixture's "data2.txt"), then creates the main window, runs its start-up
  // sequence (over a read-ahead when startReadAhead is given) and creates the help window.
  // Failures are recorded in errors, and also shown by showError when one is given.
  explicit WindowFixture(const QStringList& dataFiles = {"data.txt", "data2.txt"},
                         olvin::ErrorDialog showError = {},
                         const ReadAheadStart& startReadAhead = {});
  ~WindowFixture();

  // Shows the main window and waits until it is the active window.
  bool ShowAndActivate();
  // Waits until the typed reply of the current turn has played.
  bool WaitForTurnEnd();
  // The tick that the running idle timer gives when its 30 seconds are up, delivered now as the
  // timer's own event, so no test waits on the clock; the timer's state is left as it was. False
  // when the timer is not running, which gives no tick.
  bool IdleTick();

  QString DataPath(const QString& name) const { return directory_.filePath(name); }

  QStringList errors;  // title and text of every error dialog, in order

 private:
  QString previousDirectory_;
  QTemporaryDir directory_;
  olvin::ResponseTable table_;
  olvin::ProgramRandom random_;
  std::unique_ptr<olvin::DictionaryReadAhead> readAhead_;

 public:
  std::unique_ptr<olvin::TForm1> form1;
  std::unique_ptr<olvin::TForm2> form2;
};

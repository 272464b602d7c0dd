// Both windows over a fresh data directory made the current one, with the error dialog recorded
// and the typewriter's pauses cut to nothing.
#pragma once

#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "app/help_window.h"
#include "app/main_window.h"
#include "knowledge/random.h"
#include "knowledge/response_table.h"

class WindowFixture {
 public:
  // Copies the named files of the fixture folder into the data directory, then creates the main
  // window, runs its start-up sequence and creates the help window.
  explicit WindowFixture(const QStringList& dataFiles = {"data.txt", "data2.txt"});
  ~WindowFixture();

  // Shows the main window and waits until it is the active window.
  bool ShowAndActivate();
  // Waits until the typed reply of the current turn has played.
  bool WaitForTurnEnd();
  // Lets the timer tick now, as if its 30 seconds had passed.
  void TickIdleTimer();

  QString DataPath(const QString& name) const { return directory_.filePath(name); }

  QStringList errors;  // title and text of every error dialog, in order

 private:
  QString previousDirectory_;
  QTemporaryDir directory_;
  olvin::ResponseTable table_;
  olvin::ProgramRandom random_;

 public:
  std::unique_ptr<olvin::TForm1> form1;
  std::unique_ptr<olvin::TForm2> form2;
};

#include "app/program.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QTimer>

#include "app/desktop_centre.h"
#include "app/first_exposure.h"
#include "app/help_window.h"
#include "app/main_window.h"
#include "knowledge/dictionary_read_ahead.h"
#include "knowledge/random.h"
#include "knowledge/response_table.h"

namespace olvin {

namespace {

// How long the window has to itself once it is first on the screen.
constexpr int WindowSettleMs = 250;

}  // namespace

int RunProgram(DictionaryReadAhead* readAhead) {
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/olvin/olvin.png")));
  // Declared before the windows, so the table's texts are released after both are destroyed.
  ResponseTable table;
  ProgramRandom random;
  TForm1 form1(table, random);
  form1.FormCreate(readAhead);
  TForm2 form2;
  form1.SetHelpWindow(form2);

  form1.move(DesktopCentreTopLeft(QGuiApplication::primaryScreen()->virtualGeometry()));
  form1.Memo2->setFocus();
  form1.show();
  // A moment after the window is on the screen (drawn, placed, taking input), the dictionary read
  // ahead goes on with its load; a lookup before then lets it go on at once.
  if (readAhead != nullptr) {
    AfterFirstExposure(form1, [readAhead] {
      QTimer::singleShot(WindowSettleMs, [readAhead] { readAhead->Proceed(); });
    });
  }
  return QApplication::exec();
}

}  // namespace olvin

#include "app/program.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>

#include "app/first_placement.h"
#include "app/help_window.h"
#include "app/main_window.h"
#include "knowledge/response_table.h"
#include "platform/random.h"
#include "startup/dictionary_read_ahead.h"

namespace olvin {

int RunProgram(DictionaryReadAhead* readAhead) {
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/olvin/olvin.png")));
  // Declared before the windows, so the table's texts are released after both are destroyed.
  ResponseTable table;
  ProgramRandom random;
  TForm1 form1(table, random);
  form1.FormCreate(readAhead);
  TForm2 form2;
  form1.SetHelpWindow(form2);

  PlaceFirst(form1, *QGuiApplication::primaryScreen());
  form1.Memo2->setFocus();
  form1.show();
  return QApplication::exec();
}

}  // namespace olvin

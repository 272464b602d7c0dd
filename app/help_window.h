// Form2, the help window: one editable box with the help text. Closing it only hides it, so Help
// shows it again with the text as the user left it.
#pragma once

#include <QPlainTextEdit>
#include <QWidget>

namespace olvin {

class TForm2 : public QWidget {
  Q_OBJECT

 public:
  TForm2();

  QPlainTextEdit* const Memo1;

 signals:
  // Escape was pressed in the box: the keyboard goes back to the main window, and this window
  // stays shown.
  void Escaped();

 protected:
  // Tab and Shift+Tab in the box move the focus and never type a tab, also while the box is the
  // window's only stop; a key with Alt held types nothing; Escape gives the keyboard back.
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace olvin

/*
 * Builds the help window around a single text box and filters the box's key presses before the box
 * sees them. The filter swallows a key by returning true and leaves it to the box by returning
 * false.
 */
#include "app/help_window.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include "app/key_character.h"
#include "app/screen_reader_texts.h"
#include "app/window_fonts.h"
#include "app/window_texts.h"

namespace olvin {

TForm2::TForm2() : Memo1(new QPlainTextEdit(this)) {
  setWindowTitle(QStringLiteral("Olvin Help"));
  setFont(FormFont());
  resize(794, 465);
  move(320, 130);
  // The main window alone decides when the program ends.
  setAttribute(Qt::WA_QuitOnClose, false);

  Memo1->setFont(BoxFont());
  Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setTabChangesFocus(true);
  Memo1->installEventFilter(this);
  Memo1->setPlainText(HelpText());
  NameForScreenReaders(*this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Memo1);
}

bool TForm2::eventFilter(QObject* watched, QEvent* event) {
  if (watched != Memo1 || event->type() != QEvent::KeyPress) return false;
  const auto& key = static_cast<const QKeyEvent&>(*event);
  // Tested before Escape, so Alt+Escape is swallowed here and emits nothing.
  if (KeyIsForTheMenuBar(key)) return true;
  if (key.key() == Qt::Key_Escape && key.modifiers() == Qt::NoModifier) {
    emit Escaped();
    return true;
  }
  const bool control = key.modifiers().testFlag(Qt::ControlModifier);
  // Keys with Ctrl held, Ctrl+Tab included, stay with the box.
  if (control || (key.key() != Qt::Key_Tab && key.key() != Qt::Key_Backtab)) return false;
  // Shift+Tab usually arrives as Backtab, but Tab with Shift held moves the focus backwards too.
  focusNextPrevChild(key.key() == Qt::Key_Tab && !key.modifiers().testFlag(Qt::ShiftModifier));
  return true;
}

}  // namespace olvin

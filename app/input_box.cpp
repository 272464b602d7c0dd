#include "app/input_box.h"

namespace olvin {

void InputBox::InsertPasted(const QString& text) {
  QMimeData data;
  data.setText(text);
  QPlainTextEdit::insertFromMimeData(&data);
}

void InputBox::insertFromMimeData(const QMimeData* source) {
  // The text is copied now: the clipboard or the dragged data may change before it lands.
  if (pasteHandler_ && source->hasText()) {
    pasteHandler_(source->text());
  } else {
    QPlainTextEdit::insertFromMimeData(source);
  }
}

}  // namespace olvin

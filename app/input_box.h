// Memo2's kind of box: a multi-line text box whose pastes and drops can be held back. Every paste
// (the keys, the context menu, a middle click) and every drop inserts through insertFromMimeData,
// so that one place decides when the text lands.
#pragma once

#include <QMimeData>
#include <QPlainTextEdit>
#include <QString>
#include <functional>

namespace olvin {

class InputBox : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit InputBox(QWidget* parent) : QPlainTextEdit(parent) {}

  // Gets the text of each paste or drop instead of the box; without one the text lands at once.
  void SetPasteHandler(std::function<void(const QString& text)> handler) {
    pasteHandler_ = std::move(handler);
  }
  // Inserts text at the caret as a paste does.
  void InsertPasted(const QString& text);

 protected:
  void insertFromMimeData(const QMimeData* source) override;

 private:
  std::function<void(const QString& text)> pasteHandler_;
};

}  // namespace olvin

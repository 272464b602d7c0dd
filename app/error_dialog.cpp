/*
 * Turns an exception from a handler into a dialog: RunHandler catches it, takes the title from the
 * executable's name and the text from the decoded message, and passes both to the dialog it was
 * given.
 */
#include "app/error_dialog.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringDecoder>
#include <exception>

#include "app/windows1252.h"
#include "platform/error_dialog_text.h"

namespace olvin {

void ShowErrorBox(const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok);
  box.exec();
}

QString ErrorText(std::string_view message) {
  const std::string text = ErrorDialogText(message);
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  // Storing the result in a QString runs the conversion, on which hasError() then reports; a lone
  // byte E9 fails and is read as "é".
  QString decoded = utf8.decode(QByteArrayView(text));
  return utf8.hasError() ? FromWindows1252(text) : decoded;
}

QString ProgramName(const QString& executablePath) {
  // "/opt/OLVIN.bin" gives "Olvin".
  const QString name = QFileInfo(executablePath).fileName().section(QChar('.'), 0, 0);
  return name.left(1) + name.mid(1).toLower();
}

bool RunHandler(const ErrorDialog& dialog, const std::function<void()>& handler) {
  try {
    handler();
    return true;
  } catch (const std::exception& failure) {
    dialog(ProgramName(QCoreApplication::applicationFilePath()), ErrorText(failure.what()));
    return false;
  }
}

}  // namespace olvin

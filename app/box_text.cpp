/*
 * Changes encoding and line breaks together, so callers never handle either alone.
 */
#include "app/box_text.h"

#include "app/windows1252.h"

namespace olvin {

QString ToBoxText(std::string_view coreText) {
  return FromWindows1252(coreText).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

std::string FromBoxText(const QString& rawText) {
  QString text = rawText;
  text.replace(QChar::ParagraphSeparator, QChar('\n'));
  // Separators are already LF here, so they get their CR too.
  text.replace(QChar('\n'), QStringLiteral("\r\n"));
  return ToWindows1252(text);
}

}  // namespace olvin

#include "app/windows1252.h"

#include <QList>
#include <cstddef>

#include "platform/windows1252.h"

namespace olvin {

QString FromWindows1252(std::string_view bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (const char byte : bytes) {
    // Every Windows-1252 character lies in the Basic Multilingual Plane: one UTF-16 unit.
    text.append(
        QChar(static_cast<char16_t>(Windows1252ToUnicode(static_cast<unsigned char>(byte)))));
  }
  return text;
}

std::string ToWindows1252(QStringView text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (const char32_t character : text.toUcs4()) bytes.push_back(UnicodeToWindows1252(character));
  return bytes;
}

}  // namespace olvin

// The core's text is single-byte; the window shows and reads it as Windows-1252.
#pragma once

#include <QString>
#include <QStringView>
#include <string>
#include <string_view>

namespace olvin {

// Every byte has a character (see knowledge/windows1252.h), so bytes read back intact.
QString FromWindows1252(std::string_view bytes);

// A character without a Windows-1252 byte becomes '?', one per character (not per UTF-16 unit).
std::string ToWindows1252(QStringView text);

}  // namespace olvin

// The core's text is single-byte; the window shows and reads it as Windows-1252.
#pragma once

#include <QString>
#include <QStringView>
#include <string>
#include <string_view>

namespace olvin {

// Every byte has a character: the five bytes that Windows-1252 leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) become the control characters of the same number, so they read back intact.
QString FromWindows1252(std::string_view bytes);

// A character without a Windows-1252 byte becomes '?', one per character (not per UTF-16 unit).
std::string ToWindows1252(QStringView text);

}  // namespace olvin

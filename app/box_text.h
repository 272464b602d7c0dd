// A text box's text in the core's view: Windows-1252 bytes with CR LF between lines.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace olvin {

QString ToBoxText(std::string_view coreText);

// Takes the document's raw text (QTextDocument::toRawText), which keeps non-breaking spaces and
// separates lines with paragraph separators.
std::string FromBoxText(const QString& rawText);

}  // namespace olvin

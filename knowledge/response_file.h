// The response file: the plain "data.txt" enciphered line by line into "data.dat", and
// "data.dat" read into the ResponseTable.
#pragma once

#include <string>

#include "knowledge/response_table.h"
#include "platform/file_system.h"

namespace olvin {

// Writes one encoded line to datPath for each trimmed line of textPath, every line ending with
// CR LF; an empty text gives one empty line. The new file replaces datPath only once it is
// written whole and reads back as written, so a failure leaves the previous one as it was.
// Failures throw EInOutError, or EFCreateError when the new file does not read back.
void BuildResponseFile(FileSystem& files, const std::string& textPath, const std::string& datPath);

// Fills table from the decoded lines of datPath by the row-building rule. Rows stored before a
// failure stay. Failures throw EInOutError ("File not found" when there is no datPath).
void LoadResponseFile(FileSystem& files, const std::string& datPath, ResponseTable& table);

}  // namespace olvin

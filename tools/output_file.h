// Writes a whole output file through the knowledge layer's safe replacement: the old file stays as
// it was until the new one is complete, and no half-written file is left behind.
#pragma once

#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace olvin {

// Throws ToolError "<path>: <reason>" on failure.
void WriteOutputFile(FileSystem& files, const std::string& path, std::string_view bytes);

}  // namespace olvin

// Whole-file reads for the tool's inputs, with errors that name the file.
#pragma once

#include <filesystem>
#include <string>

namespace olvin {

// The file's bytes. Throws ToolError "<path>: <reason>" when it is missing, a directory or
// unreadable.
std::string ReadInputFile(const std::filesystem::path& path);

// Throws the same errors unless path is a file that can be opened for reading.
void RequireInputFile(const std::filesystem::path& path);

}  // namespace olvin

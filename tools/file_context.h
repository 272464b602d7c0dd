// Names the file in the errors of the core's file layer, whose messages ("File not found", "Disk
// full") are those of the program's dialog and do not say which file they mean.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

#include "lexicon/tool_error.h"

namespace olvin {

// Runs work; a failure becomes ToolError "<path>: <message>".
template <typename Work>
decltype(auto) WithFileContext(const std::string& path, Work&& work) {
  try {
    return std::forward<Work>(work)();
  } catch (const ToolError&) {
    throw;
  } catch (const std::exception& error) {
    throw ToolError(path + ": " + error.what());
  }
}

}  // namespace olvin

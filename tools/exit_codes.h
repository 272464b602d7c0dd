// The exit codes of olvin-data.
#pragma once

namespace olvin {

inline constexpr int ExitSuccess = 0;
inline constexpr int ExitFindings = 1;  // check: the file has problems worth fixing
inline constexpr int ExitError = 2;     // the command could not do its work

}  // namespace olvin

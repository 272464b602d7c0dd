// The text of a dictd ".dict" file: as it is, or inflated from a ".dict.dz" (dictzip is gzip whose
// header holds a table of chunks for random access; the whole member inflates like any gzip).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace olvin {

// The largest text a database may inflate to: a bound on memory for a hostile file. The largest
// database Debian ships inflates to about 40 MB.
inline constexpr std::size_t MaxDictdTextBytes = std::size_t{512} << 20;

// Whether bytes begin with the gzip magic number.
bool IsGzip(std::string_view bytes);

// The inflated text of the gzip members in bytes. Throws ToolError "<fileName>: <problem>" for a
// broken or truncated stream, or for a text larger than maxBytes.
std::string InflateGzip(std::string_view bytes, const std::string& fileName,
                        std::size_t maxBytes = MaxDictdTextBytes);

}  // namespace olvin

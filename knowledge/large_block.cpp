#include "knowledge/large_block.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>

namespace olvin {

void* AllocateLarge(std::size_t size) {
  constexpr std::size_t HugePage = std::size_t{2} << 20;
  if (size < 2 * HugePage) return std::malloc(std::max<std::size_t>(size, 1));
  const std::size_t rounded = (size + HugePage - 1) / HugePage * HugePage;
  void* bytes = std::aligned_alloc(HugePage, rounded);
  if (bytes != nullptr) ::madvise(bytes, rounded, MADV_HUGEPAGE);
  return bytes;
}

}  // namespace olvin

/*
 * Creates a hash through a plain function that fits TDCP_hashclass, and hashes text as raw bytes.
 */
#include "cipher/dcp_hash.h"

namespace olvin {

std::unique_ptr<TDCP_hash> TDCP_hash::Create() {
  return std::make_unique<TDCP_hash>();
}

void TDCP_hash::HashText(std::string_view text) {
  HashBytes(reinterpret_cast<const std::uint8_t*>(text.data()),
            static_cast<std::uint32_t>(text.size()));
}

}  // namespace olvin

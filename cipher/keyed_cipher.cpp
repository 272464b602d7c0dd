/*
 * Keys the cipher in its constructor, which throws EDCP_cipher if keying fails.
 */
#include "cipher/keyed_cipher.h"

#include "build_settings.h"
#include "cipher/sha1.h"

namespace olvin {

KeyedCipher::KeyedCipher() {
  KeyFromPassphrase(DataPassphrase, &TDCP_sha1::Create);
}

}  // namespace olvin

// The cipher of one pass over a data file: Blowfish keyed from DataPassphrase through SHA-1,
// starting from StartVectorBase enciphered under that key, in CBC mode.
#pragma once

#include "cipher/blowfish.h"

namespace olvin {

class KeyedCipher : public TDCP_blowfish {
 public:
  KeyedCipher();
};

}  // namespace olvin

// The cipher of one pass over one data file: freshly keyed, and wiped when the pass ends, however
// it ends, so that no chaining state or key material outlives it.
#pragma once

#include "cipher/keyed_cipher.h"

namespace olvin {

class CipherPass {
 public:
  CipherPass() = default;
  ~CipherPass() { cipher_.Wipe(); }
  CipherPass(const CipherPass&) = delete;
  CipherPass& operator=(const CipherPass&) = delete;

  KeyedCipher& operator*() { return cipher_; }
  KeyedCipher* operator->() { return &cipher_; }

 private:
  KeyedCipher cipher_;
};

}  // namespace olvin

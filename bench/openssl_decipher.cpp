// Reads a "data2.dat" and deciphers it with OpenSSL's EVP Blowfish in CBC mode under the program's
// key (SHA-1 of the passphrase, all 20 bytes) and start vector, with the same tail rule: the
// reference that `olvin-data chat` is set beside in bench/chat_vs_openssl.sh. Prints the byte
// count and a checksum, so the work cannot be skipped.
#include <openssl/evp.h>
#include <openssl/provider.h>
#include <openssl/sha.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "build_settings.h"

namespace {

int Fail(const char* what) {
  std::fprintf(stderr, "openssl_decipher: %s\n", what);
  return 1;
}

// One block through Blowfish alone, for the start vector and the tail's key stream.
bool EncipherBlock(const unsigned char* key, const unsigned char* in, unsigned char* out) {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  int length = 0;
  const bool ok = EVP_EncryptInit_ex(ctx, EVP_bf_ecb(), nullptr, nullptr, nullptr) == 1 &&
                  EVP_CIPHER_CTX_set_key_length(ctx, SHA_DIGEST_LENGTH) == 1 &&
                  EVP_EncryptInit_ex(ctx, nullptr, nullptr, key, nullptr) == 1 &&
                  EVP_CIPHER_CTX_set_padding(ctx, 0) == 1 &&
                  EVP_EncryptUpdate(ctx, out, &length, in, 8) == 1 && length == 8;
  EVP_CIPHER_CTX_free(ctx);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) return Fail("usage: openssl_decipher DATA2.DAT [PLAIN_OUT]");
  // Blowfish lives in the legacy provider; loading it by name stops the default one (SHA-1) from
  // loading by itself.
  if (OSSL_PROVIDER_load(nullptr, "legacy") == nullptr ||
      OSSL_PROVIDER_load(nullptr, "default") == nullptr) {
    return Fail("no legacy or default provider");
  }
  std::ifstream in(argv[1], std::ios::binary | std::ios::ate);
  if (!in) return Fail("cannot open the file");
  std::vector<unsigned char> enciphered(static_cast<std::size_t>(in.tellg()));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(enciphered.data()), enciphered.size())) {
    return Fail("cannot read the file");
  }

  unsigned char key[SHA_DIGEST_LENGTH];
  if (SHA1(reinterpret_cast<const unsigned char*>(olvin::DataPassphrase.data()),
           olvin::DataPassphrase.size(), key) == nullptr) {
    return Fail("SHA-1 failed");
  }
  unsigned char vector[8];
  if (!EncipherBlock(key, olvin::StartVectorBase.data(), vector)) return Fail("keying failed");

  const std::size_t whole = enciphered.size() / 8 * 8;
  std::vector<unsigned char> plain(enciphered.size() + 8);
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  int length = 0;
  const bool ok = EVP_DecryptInit_ex(ctx, EVP_bf_cbc(), nullptr, nullptr, nullptr) == 1 &&
                  EVP_CIPHER_CTX_set_key_length(ctx, SHA_DIGEST_LENGTH) == 1 &&
                  EVP_DecryptInit_ex(ctx, nullptr, nullptr, key, vector) == 1 &&
                  EVP_CIPHER_CTX_set_padding(ctx, 0) == 1 &&
                  EVP_DecryptUpdate(ctx, plain.data(), &length, enciphered.data(),
                                    static_cast<int>(whole)) == 1;
  EVP_CIPHER_CTX_free(ctx);
  if (!ok) return Fail("deciphering failed");
  if (whole < enciphered.size()) {
    unsigned char stream[8];
    const unsigned char* chain = whole >= 8 ? enciphered.data() + whole - 8 : vector;
    if (!EncipherBlock(key, chain, stream)) return Fail("tail failed");
    for (std::size_t i = whole; i < enciphered.size(); ++i) {
      plain[i] = enciphered[i] ^ stream[i - whole];
    }
  }
  if (argc == 3) {
    std::ofstream(argv[2], std::ios::binary)
        .write(reinterpret_cast<const char*>(plain.data()), enciphered.size());
  }
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < enciphered.size(); ++i) sum = sum * 31 + plain[i];
  std::printf("%zu bytes, checksum %08x\n", enciphered.size(), sum);
  return 0;
}

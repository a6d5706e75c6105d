/*
 * Hashes the exact bytes of a code, so two codes that differ in one character get different keys.
 * The 32 bytes of the digest become 64 lowercase hex digits.
 */
#include "server/store/code_key.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace drift_server {

std::string CodeKey(std::string_view code) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!EVP_Digest(code.data(), code.size(), digest, &length, EVP_sha256(), nullptr)) {
    throw std::runtime_error("SHA-256 is not available");
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string key;
  key.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // High half first, as hex is written: the byte 0xa7 adds "a" and then "7".
    key += kHex[digest[i] >> 4];
    key += kHex[digest[i] & 0xf];
  }
  return key;
}

}  // namespace drift_server

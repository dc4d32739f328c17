/*
 * Clears secrets by way of OPENSSL_cleanse, a write that the compiler does not drop as dead.
 */
#include "qm_crypto/secret.hpp"

#include <openssl/crypto.h>

#include "qm_core/text.hpp"

namespace qm::crypto {

void wipe(std::string& text) {
  // Growing to the capacity never reallocates, and it brings the spare bytes within reach of the
  // cleanse.
  text.resize(text.capacity());
  OPENSSL_cleanse(text.data(), text.size());
  text.clear();
}

Secret Secret::join(std::string_view first, std::string_view second) {
  return Secret{concatenate({first, second})};
}

SecretJson::~SecretJson() { json::for_each_text(value_, wipe); }

}  // namespace qm::crypto

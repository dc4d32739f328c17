#include "qm_crypto/secret.hpp"

#include <openssl/crypto.h>

namespace qm::crypto {

void wipe(std::string& text) {
  text.resize(text.capacity());
  OPENSSL_cleanse(text.data(), text.size());
  text.clear();
}

Secret Secret::join(std::string_view first, std::string_view second) {
  Secret joined;
  joined.text_.reserve(first.size() + second.size());
  joined.text_.append(first).append(second);
  return joined;
}

}  // namespace qm::crypto

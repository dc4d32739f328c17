#include "qm_crypto/random.hpp"

#include <openssl/rand.h>

#include "openssl.hpp"
#include "qm_core/text.hpp"
#include "qm_crypto/secret.hpp"

namespace qm::crypto {

std::string random_bytes(std::size_t count) {
  std::string bytes(count, '\0');
  require(RAND_bytes_ex(nullptr, reinterpret_cast<unsigned char*>(bytes.data()), count, 0) == 1);
  return bytes;
}

std::string random_token(std::size_t count) {
  // The bytes are as secret as the token that is made of them.
  std::string bytes = random_bytes(count);
  auto token = base64_encode(bytes, Base64::url);
  wipe(bytes);
  return token;
}

}  // namespace qm::crypto

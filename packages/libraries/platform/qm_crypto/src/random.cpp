#include "qm_crypto/random.hpp"

#include <openssl/rand.h>

#include "openssl.hpp"
#include "qm_core/text.hpp"

namespace qm::crypto {

std::string random_bytes(std::size_t count) {
  std::string bytes(count, '\0');
  require(RAND_bytes_ex(nullptr, reinterpret_cast<unsigned char*>(bytes.data()), count, 0) == 1);
  return bytes;
}

std::string random_token(std::size_t count) {
  return base64_encode(random_bytes(count), Base64::url);
}

}  // namespace qm::crypto

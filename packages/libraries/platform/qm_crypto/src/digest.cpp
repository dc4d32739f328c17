/*
 * Runs OpenSSL's EVP digests over one context that a Hasher owns: the constructor starts it, any
 * number of add calls feed it, and finish ends it. The one-shot functions at the end take the same
 * path.
 */
#include "qm_crypto/digest.hpp"

#include <openssl/evp.h>

#include <array>
#include <utility>

#include "openssl.hpp"
#include "qm_core/text.hpp"

namespace qm::crypto {
namespace {

const EVP_MD* algorithm_of(Hash hash) {
  switch (hash) {
    case Hash::sha256: return EVP_sha256();
    case Hash::sha512: return EVP_sha512();
    case Hash::blake2b512: return EVP_blake2b512();
  }
  std::unreachable();
}

}  // namespace

Hasher::Hasher(Hash hash) : context_{EVP_MD_CTX_new(), EVP_MD_CTX_free} {
  require(context_ && EVP_DigestInit_ex(context_.get(), algorithm_of(hash), nullptr) == 1);
}

void Hasher::add(std::string_view bytes) {
  require(EVP_DigestUpdate(context_.get(), bytes.data(), bytes.size()) == 1);
}

std::string Hasher::finish() && {
  // The array fits the longest digest that OpenSSL has, so the result is cut to the reported
  // length: 32 bytes for sha256, 64 for the other two.
  std::array<unsigned char, EVP_MAX_MD_SIZE> bytes{};
  unsigned length = 0;
  require(EVP_DigestFinal_ex(context_.get(), bytes.data(), &length) == 1);
  return {bytes.begin(), bytes.begin() + length};
}

std::string digest(Hash hash, std::string_view bytes) {
  Hasher hasher{hash};
  hasher.add(bytes);
  return std::move(hasher).finish();
}

std::string sha256_hex(std::string_view bytes) { return hex_encode(digest(Hash::sha256, bytes)); }

}  // namespace qm::crypto

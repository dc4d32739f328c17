#include "qm_crypto/signature.hpp"

#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>

#include <string>

#include "openssl.hpp"
#include "qm_core/owned.hpp"

namespace qm::crypto {
namespace {

using Key = Owned<EVP_PKEY, EVP_PKEY_free>;
using Number = Owned<BIGNUM, BN_free>;

Number number_of(const char* decimal) {
  BIGNUM* number = nullptr;
  require(BN_dec2bn(&number, decimal) > 0);
  return Number{number};
}

}  // namespace

// OpenSSL takes any 32 bytes as a key and has no call that tells a bad key from a bad signature.
// The curve's equation gives x² = 121666 (y² - 1) / (121666 - 121665 y²), so y belongs to a point
// when that is a square modulo 2^255 - 19. A quotient is a square when the product is.
bool is_ed25519_key(std::string_view key) {
  if (key.size() != 32) return false;
  std::string y_bytes{key};
  y_bytes.back() &= 0x7F;  // The top bit is the sign of x.

  const Owned<BN_CTX, BN_CTX_free> scratch{BN_CTX_new()};
  const Number prime =
      number_of("57896044618658097711785492504343953926634992332820282019728792003956564819949");
  const Number numerator{BN_lebin2bn(bytes_of(y_bytes), 32, nullptr)};
  require(scratch && numerator && BN_sqr(numerator.get(), numerator.get(), scratch.get()) == 1);
  const Number product = number_of("-121665");
  require(BN_mul(product.get(), product.get(), numerator.get(), scratch.get()) == 1 &&
          BN_add_word(product.get(), 121666) == 1 && BN_sub_word(numerator.get(), 1) == 1 &&
          BN_mul_word(numerator.get(), 121666) == 1 &&
          BN_mod_mul(product.get(), product.get(), numerator.get(), prime.get(), scratch.get()) ==
              1);
  return BN_kronecker(product.get(), prime.get(), scratch.get()) >= 0;
}

bool verify_ed25519(std::string_view key, std::string_view message, std::string_view signature) {
  const Key public_key{
      EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, bytes_of(key), key.size())};
  const Owned<EVP_MD_CTX, EVP_MD_CTX_free> context{EVP_MD_CTX_new()};
  const bool verified =
      public_key && context &&
      EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, public_key.get()) == 1 &&
      EVP_DigestVerify(context.get(), bytes_of(signature), signature.size(), bytes_of(message),
                       message.size()) == 1;
  // A refusal left in the thread's error queue would be blamed on its next TLS call.
  ERR_clear_error();
  return verified;
}

}  // namespace qm::crypto

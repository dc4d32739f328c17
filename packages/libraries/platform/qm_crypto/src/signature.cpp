/*
 * Checks Ed25519, RSA and ECDSA signatures with OpenSSL. Each public check builds an EVP_PKEY from
 * raw bytes, with null standing for bytes that make no key, and ends in the shared verify, which
 * answers false for null. So a refused key or signature is an ordinary false, while require throws
 * where OpenSSL itself breaks down. The test for an Ed25519 key stands apart and does the curve's
 * arithmetic on big numbers.
 */
#include "qm_crypto/signature.hpp"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/ec.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>

#include <array>
#include <string>

#include "openssl.hpp"
#include "qm_core/owned.hpp"

namespace qm::crypto {
namespace {

using Key = Owned<EVP_PKEY, EVP_PKEY_free>;
using Number = Owned<BIGNUM, BN_free>;

Number number_of(const char* decimal) {
  BIGNUM* number = nullptr;
  // Given a null pointer, BN_dec2bn allocates the number itself. It returns how many characters it
  // read, and 0 on failure.
  require(BN_dec2bn(&number, decimal) > 0);
  return Number{number};
}

Number from_big_endian(std::string_view bytes) {
  Number number{BN_bin2bn(bytes_of(bytes), static_cast<int>(bytes.size()), nullptr)};
  require(number != nullptr);
  return number;
}

OSSL_PARAM text_parameter(const char* name, const char* text) {
  // A size of 0 makes OpenSSL measure the text itself. The parameter keeps only the pointer, so
  // the text must outlive it; the callers here pass literals.
  return OSSL_PARAM_construct_utf8_string(name, const_cast<char*>(text), 0);
}

/// Null if the parameters make no key.
Key public_key_from(const char* type, OSSL_PARAM* parameters) {
  const Owned<EVP_PKEY_CTX, EVP_PKEY_CTX_free> context{
      EVP_PKEY_CTX_new_from_name(nullptr, type, nullptr)};
  require(context && parameters && EVP_PKEY_fromdata_init(context.get()) == 1);
  EVP_PKEY* key = nullptr;
  // The result is not passed to require, because a bad key is a matter of input: on failure the
  // pointer stays null.
  EVP_PKEY_fromdata(context.get(), &key, EVP_PKEY_PUBLIC_KEY, parameters);
  return Key{key};
}

Key rsa_key(RsaKey key) {
  const Number modulus = from_big_endian(key.modulus);
  const Number exponent = from_big_endian(key.exponent);
  // The bits of the number count, not the bytes given: 256 bytes of which the first is zero make
  // at most 2040 bits and are refused.
  if (BN_num_bits(modulus.get()) < 2048) return nullptr;
  // The builder only refers to the two numbers until OSSL_PARAM_BLD_to_param copies them, so they
  // must live at least that long.
  const Owned<OSSL_PARAM_BLD, OSSL_PARAM_BLD_free> builder{OSSL_PARAM_BLD_new()};
  require(builder &&
          OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_N, modulus.get()) == 1 &&
          OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_E, exponent.get()) == 1);
  const Owned<OSSL_PARAM, OSSL_PARAM_free> parameters{OSSL_PARAM_BLD_to_param(builder.get())};
  return public_key_from("RSA", parameters.get());
}

Key p256_key(std::string_view coordinates) {
  // The uncompressed form of a point is the byte 4, then x, then y: 65 bytes for the 64 that
  // verify_p256 lets through. The parameter below points into this string, which therefore has to
  // outlive the call.
  auto point = char{POINT_CONVERSION_UNCOMPRESSED} + std::string{coordinates};
  std::array parameters{
      text_parameter(OSSL_PKEY_PARAM_GROUP_NAME, "P-256"),
      OSSL_PARAM_construct_octet_string(OSSL_PKEY_PARAM_PUB_KEY, point.data(), point.size()),
      OSSL_PARAM_construct_end()};
  return public_key_from("EC", parameters.data());
}

/// The DER form, in which OpenSSL wants an ECDSA signature.
std::string encode_ecdsa(std::string_view r, std::string_view s) {
  const Owned<ECDSA_SIG, ECDSA_SIG_free> pair{ECDSA_SIG_new()};
  // The pair takes ownership of both numbers, hence the releases.
  require(pair && ECDSA_SIG_set0(pair.get(), from_big_endian(r).release(),
                                 from_big_endian(s).release()) == 1);
  // The longest form for two numbers of 32 bytes: each may need a zero byte in front to stay
  // positive, which makes 2 + 33 bytes with its header, and the sequence adds 2 more, so 2 * 35 +
  // 2 = 72.
  std::array<unsigned char, 72> bytes{};
  auto* end = bytes.data();
  // The call moves `end` past the last byte written.
  require(i2d_ECDSA_SIG(pair.get(), &end) > 0);
  return {bytes.data(), end};
}

bool verify(const Key& key, const char* hash, std::string_view message, std::string_view signature,
            const OSSL_PARAM* parameters = nullptr) {
  const Owned<EVP_MD_CTX, EVP_MD_CTX_free> context{EVP_MD_CTX_new()};
  // Only a result of 1 means a match; 0 and negative results both count as refusal. The hash is
  // null for Ed25519, which fixes its own.
  const bool verified = key && context &&
                        EVP_DigestVerifyInit_ex(context.get(), nullptr, hash, nullptr, nullptr,
                                                key.get(), parameters) == 1 &&
                        EVP_DigestVerify(context.get(), bytes_of(signature), signature.size(),
                                         bytes_of(message), message.size()) == 1;
  // A refusal left in the thread's error queue would be blamed on its next TLS call.
  ERR_clear_error();
  return verified;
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
  // The key is little-endian, unlike the numbers of RSA and ECDSA. The next line squares the
  // number in place, so from there on it holds y².
  const Number numerator{BN_lebin2bn(bytes_of(y_bytes), 32, nullptr)};
  require(scratch && numerator && BN_sqr(numerator.get(), numerator.get(), scratch.get()) == 1);
  // This becomes the denominator, 121666 - 121665 y², while the numerator becomes 121666 (y² - 1);
  // the last step multiplies the two. For y = 0 the product is -121666², a square because -1 is
  // one modulo this prime.
  const Number product = number_of("-121665");
  require(BN_mul(product.get(), product.get(), numerator.get(), scratch.get()) == 1 &&
          BN_add_word(product.get(), 121666) == 1 && BN_sub_word(numerator.get(), 1) == 1 &&
          BN_mul_word(numerator.get(), 121666) == 1 &&
          BN_mod_mul(product.get(), product.get(), numerator.get(), prime.get(), scratch.get()) ==
              1);
  // The result is 1 for a square, -1 for any other number and -2 on an error. It is 0 when y² is
  // 1, where x is 0 and the point is valid, so 0 has to pass.
  return BN_kronecker(product.get(), prime.get(), scratch.get()) >= 0;
}

bool verify_ed25519(std::string_view key, std::string_view message, std::string_view signature) {
  // A key of the wrong length gives null here, and so false below.
  const Key public_key{
      EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, bytes_of(key), key.size())};
  return verify(public_key, nullptr, message, signature);
}

bool verify_rsa(RsaKey key, RsaPadding padding, std::string_view message,
                std::string_view signature) {
  const std::array pss{
      text_parameter(OSSL_SIGNATURE_PARAM_PAD_MODE, OSSL_PKEY_RSA_PAD_MODE_PSS),
      text_parameter(OSSL_SIGNATURE_PARAM_PSS_SALTLEN, OSSL_PKEY_RSA_PSS_SALT_LEN_DIGEST),
      OSSL_PARAM_construct_end()};
  // Without parameters OpenSSL keeps its default for RSA, which is the PKCS #1 v1.5 padding.
  return verify(rsa_key(key), "SHA256", message, signature,
                padding == RsaPadding::pss ? pss.data() : nullptr);
}

bool verify_p256(std::string_view key, std::string_view message, std::string_view signature) {
  // This has to come first: substr throws when the signature is shorter than 32 bytes, and a
  // longer s could outgrow the buffer in encode_ecdsa.
  if (key.size() != 64 || signature.size() != 64) return false;
  return verify(p256_key(key), "SHA256", message,
                encode_ecdsa(signature.substr(0, 32), signature.substr(32)));
}

}  // namespace qm::crypto

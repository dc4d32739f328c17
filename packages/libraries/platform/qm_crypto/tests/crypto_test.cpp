/*
 * Tests the digests, random tokens, wiping and Ed25519 checks against known vectors and edge
 * cases. The Ed25519 tests share one key and the two halves of its signature, which are built
 * before any test runs.
 */
#include <gtest/gtest.h>

#include "qm_core/text.hpp"
#include "qm_crypto/digest.hpp"
#include "qm_crypto/random.hpp"
#include "qm_crypto/secret.hpp"
#include "qm_crypto/signature.hpp"

namespace qm::crypto {
namespace {

std::string bytes(std::string_view hex) { return hex_decode(hex).value(); }

TEST(Digest, MatchesThePublishedVectors) {
  EXPECT_EQ(sha256_hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_TRUE(digest(Hash::sha512, "abc").starts_with(bytes("ddaf35a193617aba")));
  EXPECT_TRUE(digest(Hash::blake2b512, "abc").starts_with(bytes("ba80a53f981c4d0d")));
}

TEST(Random, TokensHaveTheirLengthAndDiffer) {
  // 16 bytes are 128 bits, and at 6 bits a character without padding that takes 22 characters.
  EXPECT_EQ(random_token(16).size(), 22U);
  EXPECT_NE(random_token(16), random_token(16));
}

TEST(Secret, LeavesNothingInTheTextItWasMadeFrom) {
  const auto buffer_of = [](const std::string& text) {
    // Goes by the capacity, not the size, so that remains beyond the end of the text show up.
    return std::string{text.data(), text.capacity()};
  };
  std::string in_place = "short";
  const Secret secret{std::move(in_place)};
  EXPECT_EQ(secret.reveal(), "short");
  EXPECT_EQ(buffer_of(in_place).find_first_not_of('\0'), std::string::npos);

  // Shrinking keeps the buffer, so most of the old letters still lie beyond the new end when wipe
  // is called.
  std::string shortened(100, 's');
  shortened.resize(3);
  wipe(shortened);
  EXPECT_EQ(buffer_of(shortened).find_first_not_of('\0'), std::string::npos);
}

// The second test vector of RFC 8032, whose message is "r".
const auto key = bytes("3d4017c3e843895a92b70aa74d1b7ebc9c982ccf2ec4968cc0cd55f12af4660c");
const auto r = bytes("92a009a9f0d4cab8720e820b5f642540a2b27b5416503f8fb3762223ebdb69da");
const auto s = bytes("085ac1e43e15996e458f3613d0f11d8c387b2eaeb4302aeeb00d291612bb0c00");

TEST(Ed25519, VerifiesOnlyTheExactSignature) {
  EXPECT_TRUE(verify_ed25519(key, "r", r + s));
  EXPECT_FALSE(verify_ed25519(key, "R", r + s));
  EXPECT_FALSE(verify_ed25519(key, "r", r));
  EXPECT_FALSE(verify_ed25519(key.substr(1), "r", r + s));

  // The same s with the group's order added, in little-endian bytes. It satisfies the curve
  // equation just as s does, so only a check that s is below the order refuses it; otherwise one
  // message would have two valid signatures.
  const auto s_plus_order =
      bytes("f52db7415978abc61b2c2eb6aeebfca0387b2eaeb4302aeeb00d291612bb0c10");
  EXPECT_FALSE(verify_ed25519(key, "r", r + s_plus_order));
}

TEST(Ed25519, AKeyIsAPointOfTheCurve) {
  EXPECT_TRUE(is_ed25519_key(key));
  // The first half of a signature is itself an encoded point.
  EXPECT_TRUE(is_ed25519_key(r));
  EXPECT_FALSE(is_ed25519_key(key.substr(1)));
  std::string on_curve;
  // Little-endian, so the first byte alone makes y run from 0 to 9. Of these, 2, 7 and 8 belong to
  // no point.
  for (char y = 0; y < 10; ++y) on_curve += is_ed25519_key(y + std::string(31, '\0')) ? 'y' : 'n';
  EXPECT_EQ(on_curve, "yynyyyynny");
}

}  // namespace
}  // namespace qm::crypto

/*
 * Verifies a compact JSON Web Signature against a provider's keys and hands out its payload. The
 * header chooses an entry in a fixed table of algorithms, which the provider must list as well.
 * Each listed key that fits the header is then tried until one verifies the signature. The payload
 * is parsed only after that, so callers never see claims that no key has signed.
 */
#include "oidc/jws.hpp"

#include <algorithm>
#include <array>

#include "qm_core/json_read.hpp"
#include "qm_core/text.hpp"
#include "qm_crypto/signature.hpp"

namespace qm::net::oidc {
namespace {

/// Empty for what is not base64url: neither a key, a signature nor JSON can be empty.
std::string decode(std::string_view text) { return base64_decode(text, Base64::url).value_or(""); }

struct JwsHeader {
  std::string algorithm;
  std::optional<std::string> key_id;
  // Kept as a bare value because its content does not matter: no extension is supported, so its
  // presence alone makes open_jws() refuse the token.
  std::optional<json::Value> critical;

  static json::Read<JwsHeader> deserialize(const json::Value& value) {
    return json::read_object(value, "JwsHeader", json::required("alg", &JwsHeader::algorithm),
                             json::optional("kid", &JwsHeader::key_id),
                             json::optional("crit", &JwsHeader::critical));
  }
};

/// A JSON Web Key (RFC 7517). Its numbers are still base64url.
struct Key {
  std::string type;
  std::optional<std::string> id, use, algorithm;
  std::string curve, n, e, x, y;

  static json::Read<Key> deserialize(const json::Value& value) {
    return json::read_object(
        value, "Key", json::required("kty", &Key::type), json::optional("kid", &Key::id),
        json::optional("use", &Key::use), json::optional("alg", &Key::algorithm),
        json::optional("crv", &Key::curve), json::optional("n", &Key::n),
        json::optional("e", &Key::e), json::optional("x", &Key::x), json::optional("y", &Key::y));
  }

  // What the key leaves out does not restrict it, except for its id: if the header names "k1", a
  // key without an id does not match. A header without an id lets every key be tried.
  [[nodiscard]] bool may_sign(const JwsHeader& header) const {
    return (!header.key_id || id == header.key_id) && (!use || use == "sig") &&
           (!algorithm || algorithm == header.algorithm);
  }
};

// Each verifier checks the key's type before it decodes numbers, so a key of another kind simply
// does not match and the search goes on.
template <crypto::RsaPadding padding>
bool verify_rsa(const Key& key, std::string_view message, std::string_view signature) {
  return key.type == "RSA" &&
         crypto::verify_rsa({decode(key.n), decode(key.e)}, padding, message, signature);
}

bool verify_p256(const Key& key, std::string_view message, std::string_view signature) {
  // The public point is passed as one string, x before y.
  return key.type == "EC" && key.curve == "P-256" &&
         crypto::verify_p256(decode(key.x) + decode(key.y), message, signature);
}

bool verify_ed25519(const Key& key, std::string_view message, std::string_view signature) {
  return key.type == "OKP" && key.curve == "Ed25519" &&
         crypto::verify_ed25519(decode(key.x), message, signature);
}

// The hash is not handed to verify(); it travels on in SignedPayload for the "at_hash" check. For
// EdDSA that is SHA-512, the hash that Ed25519 uses inside.
struct Algorithm {
  std::string_view name;
  crypto::Hash hash;
  bool (*verify)(const Key&, std::string_view message, std::string_view signature);
};

// An algorithm that is not in this table is refused whatever the provider lists. That covers
// "none" and the HMAC family, for which a public key would have to serve as the secret.
constexpr std::array algorithms{
    Algorithm{"RS256", crypto::Hash::sha256, verify_rsa<crypto::RsaPadding::pkcs1>},
    Algorithm{"PS256", crypto::Hash::sha256, verify_rsa<crypto::RsaPadding::pss>},
    Algorithm{"ES256", crypto::Hash::sha256, verify_p256},
    Algorithm{"EdDSA", crypto::Hash::sha512, verify_ed25519},
};

}  // namespace

Result<SignedPayload> open_jws(std::string_view token, const Provider& provider) {
  const auto pieces = split(token, ".");
  if (pieces.size() != 3) return fail("the token is malformed");
  QM_ASSIGN(const auto header, json::parse_as<JwsHeader>(decode(pieces[0])));
  if (header.critical) return fail("the token needs an extension");

  const auto algorithm = std::ranges::find(algorithms, header.algorithm, &Algorithm::name);
  if (algorithm == algorithms.end() ||
      std::ranges::count(provider.signing_algorithms, header.algorithm) == 0) {
    return fail("the token's algorithm is not accepted");
  }

  // The signature covers the text as it was sent, still encoded: of "h.p.s" the message is "h.p".
  // Decoding and encoding again could change its bytes.
  const auto message = token.substr(0, token.rfind('.'));
  const auto signature = decode(pieces[2]);
  const auto signed_it = [&](const json::Value& listed) {
    // A key that cannot be read is passed over, so one entry of an unknown form does not spoil the
    // others.
    const auto key = json::read<Key>(listed);
    return key && key->may_sign(header) && algorithm->verify(*key, message, signature);
  };
  if (std::ranges::none_of(provider.keys, signed_it)) return fail("the signature does not verify");

  QM_ASSIGN(json::Value payload, json::parse(decode(pieces[1])));
  return SignedPayload{std::move(payload), algorithm->hash};
}

}  // namespace qm::net::oidc

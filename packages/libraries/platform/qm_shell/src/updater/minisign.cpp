/*
 * Decodes minisign keys and signatures and checks a file against them. Both decoders unwrap the
 * outer base64, demand an exact number of lines and slice the decoded bytes at fixed offsets:
 * form, key id, then key or signature. `Signature::verify` compares the key ids, then checks the
 * signature over the file, then the one over that signature and the comment, and hands out the
 * comment only after all three.
 */
#include "updater/minisign.hpp"

#include <optional>
#include <vector>

#include "qm_core/text.hpp"
#include "qm_crypto/digest.hpp"
#include "qm_crypto/signature.hpp"

namespace qm::shell::minisign {
namespace {

constexpr std::string_view plain_form = "Ed";
constexpr std::string_view prehashed_form = "ED";
constexpr std::size_t form_size = 2;
constexpr std::size_t key_id_size = 8;
constexpr std::size_t header_size = form_size + key_id_size;
constexpr std::size_t key_size = 32;
constexpr std::size_t signature_size = 64;

constexpr std::string_view untrusted_label = "untrusted comment: ";
constexpr std::string_view trusted_label = "trusted comment: ";

/// The lines of a file that has `count` of them, ended as either system ends its lines.
std::optional<std::vector<std::string>> decode_lines(std::string_view encoded, std::size_t count) {
  const auto file = base64_decode(trim(encoded));
  if (!file || !file->starts_with(untrusted_label)) return std::nullopt;

  std::vector<std::string> lines;
  for (auto line : split(trim(*file), "\n")) {
    // Refuses a file with a line too many rather than ignoring the rest.
    if (lines.size() == count) return std::nullopt;
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.emplace_back(line);
  }
  if (lines.size() < count) return std::nullopt;
  return lines;
}

std::optional<std::string> decode_bytes(std::string_view line, std::size_t size) {
  auto bytes = base64_decode(line);
  if (!bytes || bytes->size() != size) return std::nullopt;
  return bytes;
}

}  // namespace

Result<PublicKey> PublicKey::decode(std::string_view encoded_file) {
  const auto lines = decode_lines(encoded_file, 2);
  const auto bytes = lines ? decode_bytes(lines->back(), header_size + key_size) : std::nullopt;
  // Keys carry "Ed" whichever form the signatures have, and the comparison heeds case, so "ED" is
  // refused here.
  if (!bytes || !bytes->starts_with(plain_form)) {
    return fail("The update key is not a minisign public key.");
  }
  return PublicKey{bytes->substr(form_size, key_id_size), bytes->substr(header_size)};
}

Result<Signature> Signature::decode(std::string_view encoded_file) {
  constexpr auto malformed = "The update signature is not a minisign signature.";
  const auto lines = decode_lines(encoded_file, 4);
  if (!lines) return fail(malformed);

  const auto bytes = decode_bytes((*lines)[1], header_size + signature_size);
  const auto& comment = (*lines)[2];
  const auto over_comment = decode_bytes((*lines)[3], signature_size);
  if (!bytes || !comment.starts_with(trusted_label) || !over_comment) return fail(malformed);
  if (!bytes->starts_with(prehashed_form) && !bytes->starts_with(plain_form))
    return fail(malformed);

  Signature signature;
  signature.prehashed_ = bytes->starts_with(prehashed_form);
  signature.key_id_ = bytes->substr(form_size, key_id_size);
  signature.over_file_ = bytes->substr(header_size);
  signature.trusted_comment_ = comment.substr(trusted_label.size());
  signature.over_comment_ = *over_comment;
  return signature;
}

Result<std::string> Signature::verify(const PublicKey& key, std::string_view bytes) const {
  if (key_id_ != key.id) return fail("The update was signed with an unknown key.");

  // The older form needs no digest, and the file's own bytes are passed on below instead.
  const auto digest = prehashed_ ? crypto::digest(crypto::Hash::blake2b512, bytes) : "";
  if (!crypto::verify_ed25519(key.ed25519, prehashed_ ? digest : bytes, over_file_)) {
    return fail("The update does not match its signature.");
  }
  // The signed text is the 64 raw signature bytes followed by the comment without its label or
  // line end, so "version:1.2.3" makes 64 + 13 = 77 bytes.
  if (!crypto::verify_ed25519(key.ed25519, over_file_ + trusted_comment_, over_comment_)) {
    return fail("The update signature was altered after signing.");
  }
  return trusted_comment_;
}

}  // namespace qm::shell::minisign

#pragma once

// Keys and signatures as the `minisign` program writes them. Both are text files:
//
//     untrusted comment: …                  untrusted comment: …
//     base64("Ed", key id, public key)      base64(form, key id, signature over the file)
//                                           trusted comment: …
//                                           base64(signature over that signature and the comment)
//
// The form "ED" signs the file's BLAKE2b-512 digest, and the older "Ed" the file itself. Settings
// and release descriptions carry a whole file as one base64 text, which is what `decode` takes.

#include <string>
#include <string_view>

#include "qm_core/result.hpp"

namespace qm::shell::minisign {

struct PublicKey {
  std::string id;
  std::string ed25519;

  [[nodiscard]] static Result<PublicKey> decode(std::string_view encoded_file);
};

class Signature {
 public:
  [[nodiscard]] static Result<Signature> decode(std::string_view encoded_file);

  /// Gives the trusted comment if `key` signed both it and `bytes`. There is no other way to get
  /// at the comment, so nobody can act on one that was not checked.
  [[nodiscard]] Result<std::string> verify(const PublicKey& key, std::string_view bytes) const;

 private:
  Signature() = default;

  bool prehashed_ = false;
  std::string key_id_;
  std::string over_file_;
  std::string trusted_comment_;
  std::string over_comment_;
};

}  // namespace qm::shell::minisign

#pragma once

#include <memory>
#include <string>
#include <string_view>

struct evp_md_ctx_st;

namespace qm::crypto {

enum class Hash { sha256, sha512, blake2b512 };

/// Digests bytes that arrive in pieces.
class Hasher {
 public:
  explicit Hasher(Hash hash);

  void add(std::string_view bytes);
  /// The digest's raw bytes.
  [[nodiscard]] std::string finish() &&;

 private:
  std::unique_ptr<evp_md_ctx_st, void (*)(evp_md_ctx_st*)> context_;
};

/// The digest's raw bytes.
[[nodiscard]] std::string digest(Hash hash, std::string_view bytes);

/// 64 lower-case hex digits: the name by which the launcher knows any content.
[[nodiscard]] std::string sha256_hex(std::string_view bytes);

}  // namespace qm::crypto

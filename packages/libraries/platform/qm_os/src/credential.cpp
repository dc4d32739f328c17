/*
 * Guards the way into every credential store and supplies the one that lives in memory. `write`
 * checks the text first and only then calls the virtual `store`, so an implementation receives
 * nothing but UTF-8 of at most `max_length` units.
 */
#include "qm_os/credential.hpp"

#include "qm_core/text.hpp"
#include "qm_crypto/secret.hpp"

namespace qm::os {
namespace {

// Counted in place: a converted copy would be one more to wipe.
std::size_t utf16_length(std::string_view text) {
  std::size_t units = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Continuation bytes (10xxxxxx) add nothing, and a lead byte from 0xF0 up starts a character
    // that needs a surrogate pair: "a€😀" gives 1 + 1 + 2 = 4.
    if ((byte & 0xC0) != 0x80) units += byte >= 0xF0 ? 2 : 1;
  }
  return units;
}

class MemoryCredential final : public Credential {
 public:
  Io<std::optional<std::string>> read() const override {
    if (!value_) return std::nullopt;
    return std::string{value_->reveal()};
  }

  Io<> remove() override {
    value_.reset();
    return {};
  }

 private:
  Io<> store(std::string_view value) override {
    value_ = crypto::Secret{std::string{value}};
    return {};
  }

  std::optional<crypto::Secret> value_;
};

}  // namespace

std::unique_ptr<Credential> Credential::in_memory() { return std::make_unique<MemoryCredential>(); }

Io<> Credential::write(std::string_view value) {
  // Has to come before the count, which looks at lead bytes alone and would miscount malformed
  // text.
  if (!is_valid_utf8(value)) return fail(Error{"the credential is not text"});
  if (utf16_length(value) > max_length) return fail(Error{"the credential is too long"});
  return store(value);
}

}  // namespace qm::os

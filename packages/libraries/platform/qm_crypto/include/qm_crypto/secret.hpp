#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "qm_core/json.hpp"

namespace qm::crypto {

/// Overwrites the whole buffer of `text` with zeros, spare capacity included, and empties it.
void wipe(std::string& text);

/// A text that wipes itself when it is replaced or released. It cannot be copied or formatted.
class Secret {
 public:
  Secret() = default;
  /// A short text lies inside the string object, where a move leaves it behind: hence the wipe.
  explicit Secret(std::string&& text) noexcept : text_{std::move(text)} { wipe(text); }
  Secret(Secret&& other) noexcept : Secret{std::move(other.text_)} {}
  Secret& operator=(Secret other) noexcept {
    wipe(text_);
    text_.swap(other.text_);
    return *this;
  }
  ~Secret() { wipe(text_); }

  /// The two texts in a row, built without a buffer that is outgrown and left unwiped.
  [[nodiscard]] static Secret join(std::string_view first, std::string_view second);

  [[nodiscard]] std::string_view reveal() const { return text_; }

 private:
  std::string text_;
};

/// A JSON value that holds secrets, such as a token answer, read by `json::parse(text, wipe)`.
/// Every text in it, names included, is wiped with it. Texts of fewer than 16 bytes lie inside
/// their string objects, which a list moves as it grows, so a secret that short can be left behind
/// in the list's old buffer.
class SecretJson {
 public:
  explicit SecretJson(json::Value value) noexcept : value_{std::move(value)} {}
  SecretJson(const SecretJson&) = delete;
  SecretJson& operator=(const SecretJson&) = delete;
  ~SecretJson();

  [[nodiscard]] const json::Value& value() const { return value_; }

 private:
  json::Value value_;
};

}  // namespace qm::crypto

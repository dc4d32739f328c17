#include "qm_crypto/secret.hpp"

#include <openssl/crypto.h>

#include "qm_core/text.hpp"

namespace qm::crypto {
namespace {

void wipe_texts(json::Value& value) {
  if (auto* text = value.as<std::string>()) wipe(*text);
  if (auto* elements = value.as<json::Array>()) {
    for (auto& element : *elements) wipe_texts(element);
  }
  if (auto* members = value.as<json::Object>()) {
    for (auto& [name, member] : *members) {
      wipe(name);
      wipe_texts(member);
    }
  }
}

}  // namespace

void wipe(std::string& text) {
  text.resize(text.capacity());
  OPENSSL_cleanse(text.data(), text.size());
  text.clear();
}

Secret Secret::join(std::string_view first, std::string_view second) {
  return Secret{concatenate({first, second})};
}

SecretJson::~SecretJson() { wipe_texts(value_); }

}  // namespace qm::crypto

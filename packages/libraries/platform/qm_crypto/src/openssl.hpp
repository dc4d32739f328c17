#pragma once

#include <stdexcept>
#include <string_view>

namespace qm::crypto {

/// For the calls that no input can make fail: going on without them would be unsafe.
inline void require(bool succeeded) {
  if (!succeeded) throw std::runtime_error{"OpenSSL failed"};
}

inline const unsigned char* bytes_of(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

}  // namespace qm::crypto

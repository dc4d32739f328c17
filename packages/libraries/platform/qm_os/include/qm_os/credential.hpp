#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "qm_os/error.hpp"

namespace qm::os {

/// One entry of a credential store. Its value is text, and never touches a file of ours.
class Credential {
 public:
  /// In UTF-16 units. Windows stores at most 2560 bytes, and every store here keeps to that.
  static constexpr std::size_t max_length = 1280;

  /// In the Windows Credential Manager: the generic credential "{user}.{service}", kept on this
  /// machine only, with its value as UTF-16LE. On Linux: in the Secret Service.
  [[nodiscard]] static std::unique_ptr<Credential> in_system_store(std::string service,
                                                                   std::string user);
  /// Gone with the object. For one thread at a time.
  [[nodiscard]] static std::unique_ptr<Credential> in_memory();

  virtual ~Credential() = default;

  /// Nothing if there is no entry. The caller wipes the value; a value that fails to convert is
  /// wiped here.
  [[nodiscard]] virtual Io<std::optional<std::string>> read() const = 0;
  /// Creates or replaces the entry. Fails, changing nothing, on a value that is too long.
  [[nodiscard]] Io<> write(std::string_view value);
  /// A missing entry is no error.
  [[nodiscard]] virtual Io<> remove() = 0;

 private:
  [[nodiscard]] virtual Io<> store(std::string_view value) = 0;
};

}  // namespace qm::os

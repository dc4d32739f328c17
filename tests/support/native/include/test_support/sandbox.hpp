#pragma once

#include <map>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "qm_os/file.hpp"
#include "test_support/result.hpp"

namespace qm::test {

/// Files by their relative path, written with "/", to their bytes.
using Tree = std::map<std::string, std::string>;

/// A new folder that deletes itself. Names below it are written with "/".
class Sandbox {
 public:
  explicit Sandbox(const Tree& files = {});
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;
  ~Sandbox();

  /// In canonical form.
  [[nodiscard]] const os::Path& root() const { return root_; }
  [[nodiscard]] os::Path operator/(std::string_view name) const;

  /// Creates or replaces files, with their folders.
  void write(const Tree& files) const;
  /// Every file below `folder`, which need not exist. A link appears as a file holding "(link)".
  [[nodiscard]] Tree tree(std::string_view folder = "") const;

  /// Makes `name` a link to the folder `target`.
  void link(std::string_view name, std::string_view target) const;
  void make_read_only(std::string_view name) const;

 private:
  os::Path root_;
};

/// Runs a program of the machine that hosts the tests, also from under Wine, and gives what it
/// printed. A `Path` among the arguments arrives in that machine's own spelling.
using HostArgument = std::variant<std::string, os::Path>;
std::string run_on_host(const std::vector<HostArgument>& command);

[[nodiscard]] bool under_wine();

/// A file of the repository, named with "/".
[[nodiscard]] os::Path repository_path(std::string_view name);

}  // namespace qm::test

namespace qm::os {

inline void PrintTo(const Path& path, std::ostream* out) { *out << path.text(); }

}  // namespace qm::os

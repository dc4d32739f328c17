// The launcher without its window, for scenarios and for development. It is never shipped, since
// its options choose whom it trusts. `make_headless_host` describes what it reads and writes.

#include <algorithm>

#include "qm_core/report.hpp"
#include "qm_os/file.hpp"
#include "qm_os/program.hpp"
#include "startup.hpp"

namespace waypost {
namespace {

constexpr auto usage =
    "usage: waypost-headless --origin URL --ca FILE --release-key HEX --update-key BASE64\n"
    "                        --data-dir DIR [--memory-credentials]";

Result<std::string> option(std::span<const std::string> arguments, std::string_view name) {
  const auto found = std::ranges::find(arguments, name);
  if (found == arguments.end()) return fail("{} is missing", name);
  if (found + 1 == arguments.end()) return fail("{} needs a value", name);
  return found[1];
}

/// Any other argument is the launcher's own.
Result<Surroundings> read_options(std::span<const std::string> arguments) {
  Surroundings surroundings;
  Trust& trust = surroundings.trust;
  QM_ASSIGN(trust.service_origin, option(arguments, "--origin"));
  QM_ASSIGN(const auto authority, option(arguments, "--ca"));
  QM_ASSIGN(trust.extra_root, explain(os::read_text_file(os::Path{authority}), "--ca: {}"));
  QM_ASSIGN(trust.release_public_key, option(arguments, "--release-key"));
  QM_ASSIGN(trust.update_public_key, option(arguments, "--update-key"));
  QM_ASSIGN(const auto data_dir, option(arguments, "--data-dir"));
  surroundings.data_dir = os::Path{data_dir};
  if (std::ranges::count(arguments, "--memory-credentials") > 0) {
    surroundings.credentials = CredentialKeeping::memory;
  }
  return surroundings;
}

}  // namespace
}  // namespace waypost

int main() {
  using namespace waypost;
  const auto command_line = os::command_line();
  const auto surroundings = read_options(command_line);
  if (!surroundings) {
    report("waypost-headless: {}\n{}", surroundings.error(), usage);
    return 2;
  }
  os::exit_process(launcher_main(shell::make_headless_host(), command_line, *surroundings));
}

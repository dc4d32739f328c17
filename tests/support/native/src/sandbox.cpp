/*
 * Gives tests folders of their own under /tmp, and runs commands on the host machine. Each command
 * becomes a script in a sandbox of its own, which leaves its output, errors and exit status there
 * as files for the caller to pick up. What Wine cannot do itself, such as making links, goes
 * through such commands. Failures are thrown as exceptions.
 */
#include "test_support/sandbox.hpp"

#include <stdexcept>
#include <thread>

#include "host.hpp"
#include "qm_core/text.hpp"
#include "qm_crypto/random.hpp"

namespace qm::test {
namespace {

/// A fixture that cannot be set up ends the test with the reason.
template <class T>
T require(os::Io<T> result) {
  if (!result) throw std::runtime_error{result.error().fmt()};
  if constexpr (!std::is_void_v<T>) return *std::move(result);
}

os::Path below(os::Path path, std::string_view name) {
  for (const auto part : split(name, "/")) path = path / part;
  return path;
}

// Keys are relative to the folder where the walk began. An empty folder leaves no entry, and a
// link is noted but not followed.
void collect(const os::Path& folder, const std::string& prefix, Tree& files) {
  for (const auto& [name, kind] : require(os::list_directory(folder))) {
    if (kind == os::FileKind::directory) {
      collect(folder / name, prefix + name + "/", files);
    } else {
      files[prefix + name] =
          kind == os::FileKind::link ? "(link)" : require(os::read_file(folder / name));
    }
  }
}

std::string shell_word(const HostArgument& argument) {
  const auto* path = std::get_if<os::Path>(&argument);
  std::string word = "'";
  for (const char c : path ? host::name_of(*path) : std::get<std::string>(argument)) {
    // A single quote cannot stand inside single quotes, so it closes them, adds an escaped quote
    // and opens them again: it's becomes 'it'\''s'.
    word += c == '\'' ? R"('\'')" : std::string{c};
  }
  return word + "' ";
}

}  // namespace

Sandbox::Sandbox(const Tree& files)
    : root_{host::path_of("/tmp/waypost-test-" + hex_encode(crypto::random_bytes(8)))} {
  require(os::create_directory(root_));
  // Only a folder that exists can be resolved, so this follows its creation.
  root_ = require(os::canonical(root_));
  write(files);
}

Sandbox::~Sandbox() {
  if (!os::remove_tree(root_)) run_on_host({"rm", "-rf", root_});  // Wine cannot remove a link.
}

os::Path Sandbox::operator/(std::string_view name) const { return below(root_, name); }

void Sandbox::write(const Tree& files) const {
  for (const auto& [name, bytes] : files) {
    const auto path = *this / name;
    require(os::create_directories(path.parent().value()));
    require(os::write_file(path, bytes));
  }
}

Tree Sandbox::tree(std::string_view folder) const {
  Tree files;
  if (os::is_directory(*this / folder)) collect(*this / folder, "", files);
  return files;
}

// Wine cannot make links, but it shows the machine's own as reparse points.
void Sandbox::link(std::string_view name, std::string_view target) const {
  run_on_host({"ln", "-s", *this / target, *this / name});
}

void Sandbox::make_read_only(std::string_view name) const {
  run_on_host({"chmod", "a-w", *this / name});
}

std::string run_on_host(const std::vector<HostArgument>& command) {
  std::string line;
  for (const auto& argument : command) line += shell_word(argument);

  // Wine cannot wait for a program of the machine, so the script says in a file that it has ended.
  const Sandbox folder;
  const auto word = [&](std::string_view name) { return shell_word(folder / name); };
  // The exit status is written under another name and then moved. The file "status" thus appears
  // with its content complete, and the loop below cannot read it half written.
  folder.write(
      {{"script", fmt::format("{0} >{1} 2>{2}; echo $? >{3}; mv {3} {4}\n", line, word("output"),
                              word("errors"), word("ending"), word("status"))}});
  host::start_script(folder / "script");
  while (!os::is_file(folder / "status")) std::this_thread::sleep_for(std::chrono::milliseconds{2});

  auto files = folder.tree();
  // Any exit status but 0 throws, with the command and what it wrote to its error stream.
  if (files["status"] != "0\n") throw std::runtime_error{line + "failed: " + files["errors"]};
  return std::move(files["output"]);
}

// The host's root has a drive letter only when seen through Wine, as "Z:\".
bool under_wine() { return os::has_drive_prefix(host::path_of("/").text()); }

os::Path repository_path(std::string_view name) {
  return below(host::path_of(REPOSITORY_ROOT), name);
}

}  // namespace qm::test

// What is the same on every system, in terms of the calls in windows/ and linux/.

#include "qm_os/file.hpp"

#include "qm_core/text.hpp"

namespace qm::os {
namespace {

bool has_kind(const Path& path, FileKind kind) {
  const auto info = file_info(path);
  return info && info->kind == kind;
}

// Works depth first, because `remove_entry` takes a folder only once it is empty. `kind` describes
// the entry itself, so a link to a folder skips the listing and what it points to stays untouched.
Io<> remove_with_contents(const Path& path, FileKind kind) {
  if (kind == FileKind::directory) {
    QM_ASSIGN(const auto entries, list_directory(path));
    for (const auto& entry : entries) {
      auto removed = remove_with_contents(path / entry.name, entry.kind);
      // An entry that vanished since the listing is already what we want. Any other failure stops
      // here, with the remaining entries still in place.
      if (!removed && removed.error().kind != ErrorKind::not_found) return removed;
    }
  }
  return remove_entry(path);
}

}  // namespace

bool is_file(const Path& path) { return has_kind(path, FileKind::file); }
bool is_directory(const Path& path) { return has_kind(path, FileKind::directory); }

Io<std::string> read_file(const Path& path) {
  QM_ASSIGN(File file, File::open(path, OpenMode::read));
  QM_ASSIGN(const FileInfo info, file.info());

  // The size is only a guess, as the file may grow. The spare byte finds its end without a copy.
  std::string bytes((info.kind == FileKind::file ? info.size : 0) + 1, '\0');
  for (std::size_t filled = 0;;) {
    // A read into an empty span would give 0 and pass for the end. A file of 10 bytes gets a
    // buffer of 11: the first read can fill 10, and the next finds 0 with room to spare. If the
    // file grew and all 11 are filled, the buffer becomes 2 * 11 + 512 = 534.
    if (filled == bytes.size()) bytes.resize(2 * filled + 512);
    QM_ASSIGN(const std::size_t count, file.read(std::span{bytes}.subspan(filled)));
    filled += count;
    if (count == 0) {
      bytes.resize(filled);
      return bytes;
    }
  }
}

Io<std::string> read_text_file(const Path& path) {
  QM_ASSIGN(std::string text, read_file(path));
  if (!is_valid_utf8(text)) return fail(Error{"the file is not valid UTF-8"});
  return text;
}

Io<> write_file(const Path& path, std::string_view bytes, Durability durability) {
  // Opening already empties the file, so a failure further down leaves it cut short.
  QM_ASSIGN(File file, File::open(path, OpenMode::replace));
  QM_TRY(file.write(bytes));
  return durability == Durability::flushed ? file.flush() : Io<>{};
}

Io<> write_file_atomically(const Path& target, std::string_view bytes) {
  const auto folder = target.parent();
  if (folder) QM_TRY(create_directories(*folder));

  const auto name = target.file_name();
  // Stands in the target's own folder, so that the rename stays within one file system. "a.txt"
  // gives ".a.txt.marrowbys-tmp".
  const Path temporary =
      folder.value_or(Path{}) /
      fmt::format(".{}.marrowbys-tmp", name && is_valid_utf8(*name) ? *name : "payload");
  // The bytes must be on the disk before the rename, or a crash could leave the target's name on
  // incomplete contents.
  auto outcome = write_file(temporary, bytes, Durability::flushed);
  if (outcome) outcome = rename(temporary, target);
  // The result is dropped so that the caller gets the error that caused the clean-up.
  if (!outcome) std::ignore = remove_entry(temporary);
  return outcome;
}

Io<> create_directories(const Path& folder) {
  if (is_directory(folder)) return {};
  // The recursion ends at the first ancestor that exists, or at a path without a parent.
  if (const auto parent = folder.parent()) QM_TRY(create_directories(*parent));
  auto created = create_directory(folder);
  // Somebody else may have been quicker.
  return created || is_directory(folder) ? Io<>{} : created;
}

Io<> remove_tree(const Path& path) {
  // A missing `path` fails here, while entries that go missing below it are tolerated.
  QM_ASSIGN(const FileKind kind, entry_kind(path));
  return remove_with_contents(path, kind);
}

}  // namespace qm::os

#pragma once

// Files and folders. Any name and any length of path works, and no handle is inherited.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "qm_core/clock.hpp"
#include "qm_os/error.hpp"
#include "qm_os/handle.hpp"
#include "qm_os/path.hpp"

namespace qm::os {

/// A junction counts as a link.
enum class FileKind { file, directory, link, other };

struct FileInfo {
  FileKind kind;
  std::uint64_t size;
  WallTime modified;
};

struct DirectoryEntry {
  std::string name;
  FileKind kind;  ///< Of the entry itself: a link is not followed.
};

enum class OpenMode {
  read,     ///< Others may read, write, rename and delete meanwhile.
  replace,  ///< For writing; created, or emptied.
  lock,     ///< Created if missing and left as it is. While it is open, no second `lock` succeeds.
};

class File {
 public:
  [[nodiscard]] static Io<File> open(const Path& path, OpenMode mode);

  /// Gives the number of bytes read, which is 0 only at the end.
  [[nodiscard]] Io<std::size_t> read(std::span<char> buffer);
  [[nodiscard]] Io<> write(std::string_view bytes);
  /// Returns when everything written is on the disk.
  [[nodiscard]] Io<> flush();
  [[nodiscard]] Io<FileInfo> info() const;

 private:
  explicit File(Handle handle) : handle_{std::move(handle)} {}

  Handle handle_;
};

// Looking.

/// Follows links.
[[nodiscard]] Io<FileInfo> file_info(const Path& path);
/// Does not follow a link in the last component.
[[nodiscard]] Io<FileKind> entry_kind(const Path& path);
/// These two follow links, and answer false on any failure.
[[nodiscard]] bool is_file(const Path& path);
[[nodiscard]] bool is_directory(const Path& path);

/// In the system's order, without "." and "..".
[[nodiscard]] Io<std::vector<DirectoryEntry>> list_directory(const Path& folder);

/// Absolute, with links resolved and every name in its on-disk letter case.
[[nodiscard]] Io<Path> canonical(const Path& path);

[[nodiscard]] Io<std::string> read_file(const Path& path);
/// Like `read_file`, and fails unless the bytes are UTF-8.
[[nodiscard]] Io<std::string> read_text_file(const Path& path);

// Changing.

enum class Durability {
  cached,   ///< The system writes it out when it likes.
  flushed,  ///< It is on the disk when the call returns.
};
[[nodiscard]] Io<> write_file(const Path& path, std::string_view bytes,
                              Durability durability = Durability::cached);

/// Creates missing folders, and replaces `target` so that it holds its old bytes or the new ones,
/// whenever the program or the machine stops. Calls for one target must not overlap: they share
/// the temporary file ".{name}.marrowbys-tmp" beside it.
[[nodiscard]] Io<> write_file_atomically(const Path& target, std::string_view bytes);

/// Fails with `ErrorKind::already_exists` if anything has that name.
[[nodiscard]] Io<> create_directory(const Path& folder);
/// With every missing parent. A folder that exists is no error.
[[nodiscard]] Io<> create_directories(const Path& folder);

enum class IfExists { replace, fail };
/// Moves a file or a folder in one step. Only a file can be replaced.
[[nodiscard]] Io<> rename(const Path& from, const Path& to, IfExists if_exists = IfExists::replace);

/// Removes a file, a link or an empty folder, read-only or not.
[[nodiscard]] Io<> remove_entry(const Path& path);
/// Removes `path` with all below it. Links are removed, never followed.
[[nodiscard]] Io<> remove_tree(const Path& path);

}  // namespace qm::os

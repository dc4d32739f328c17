/*
 * Carries out the file operations with Linux system calls. A path first goes through
 * `native_path`, and most status results go through `check`, which fetches the error that the call
 * left in `errno`. `query` is the one place that reads file attributes, whether for an open file,
 * a path or a link.
 */
#include "qm_os/file.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "qm_core/owned.hpp"

namespace qm::os {
namespace {

/// A NUL would end the path early, and the call would act on another file.
Io<const char*> native_path(const Path& path) {
  if (path.text().contains('\0')) return fail(Error::from_code(EINVAL));
  // Points into `path`, which must outlive the result.
  return path.text().c_str();
}

// Must directly follow its call, since anything in between could overwrite `errno`.
Io<> check(int status) {
  if (status != 0) return last_error();
  return {};
}

FileKind kind_of(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::file;
  if (S_ISDIR(mode)) return FileKind::directory;
  return S_ISLNK(mode) ? FileKind::link : FileKind::other;
}

// The flags pick the object: 0 follows links, `AT_SYMLINK_NOFOLLOW` looks at the link itself, and
// `AT_EMPTY_PATH` with an empty name asks about the descriptor `base`.
Io<FileInfo> query(int base, const char* name, int flags) {
  struct stat status{};
  QM_TRY(check(::fstatat(base, name, &status, flags)));
  const auto modified = std::chrono::seconds{status.st_mtim.tv_sec} +
                        std::chrono::nanoseconds{status.st_mtim.tv_nsec};
  return FileInfo{kind_of(status.st_mode), static_cast<std::uint64_t>(status.st_size),
                  WallTime{modified}};
}

int flags_of(OpenMode mode) {
  switch (mode) {
    case OpenMode::read: return O_RDONLY;
    case OpenMode::replace: return O_WRONLY | O_CREAT | O_TRUNC;
    // No `O_TRUNC`: the file is opened before the lock is won, and would be emptied under its
    // present holder.
    case OpenMode::lock: return O_RDWR | O_CREAT;
  }
  std::unreachable();
}

}  // namespace

Io<File> File::open(const Path& path, OpenMode mode) {
  QM_ASSIGN(const char* name, native_path(path));
  // `O_CLOEXEC` acts within the open itself, so a program started by another thread at that moment
  // cannot inherit the descriptor.
  QM_ASSIGN(Handle handle, Handle::adopt(::open(name, flags_of(mode) | O_CLOEXEC, 0666)));
  // `LOCK_NB` fails at once instead of waiting for the holder. The lock lasts as long as the open
  // file.
  if (mode == OpenMode::lock) QM_TRY(check(::flock(handle.get(), LOCK_EX | LOCK_NB)));
  return File{std::move(handle)};
}

Io<std::size_t> File::read(std::span<char> buffer) {
  const auto count = TEMP_FAILURE_RETRY(::read(handle_.get(), buffer.data(), buffer.size()));
  if (count < 0) return last_error();
  return static_cast<std::size_t>(count);
}

Io<> File::write(std::string_view bytes) {
  while (!bytes.empty()) {
    // The system may take only a part: if 4 of 10 bytes are written, the next round offers the
    // other 6.
    const auto count = TEMP_FAILURE_RETRY(::write(handle_.get(), bytes.data(), bytes.size()));
    if (count < 0) return last_error();
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return {};
}

// `fdatasync` writes the data and the size, but may leave out the modification time.
Io<> File::flush() { return check(::fdatasync(handle_.get())); }

Io<FileInfo> File::info() const { return query(handle_.get(), "", AT_EMPTY_PATH); }

Io<FileInfo> file_info(const Path& path) {
  QM_ASSIGN(const char* name, native_path(path));
  return query(AT_FDCWD, name, 0);
}

Io<FileKind> entry_kind(const Path& path) {
  QM_ASSIGN(const char* name, native_path(path));
  QM_ASSIGN(const FileInfo info, query(AT_FDCWD, name, AT_SYMLINK_NOFOLLOW));
  return info.kind;
}

Io<std::vector<DirectoryEntry>> list_directory(const Path& folder) {
  QM_ASSIGN(const char* folder_name, native_path(folder));
  const Owned<DIR, ::closedir> stream{::opendir(folder_name)};
  if (!stream) return last_error();

  std::vector<DirectoryEntry> entries;
  for (;;) {
    // `readdir` gives null both at the end and on failure, and only `errno` tells them apart. It
    // is cleared every round because a success does not reset it.
    errno = 0;
    const dirent* entry = ::readdir(stream.get());
    if (!entry) {
      QM_TRY(check(errno));
      return entries;
    }
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    auto kind = kind_of(static_cast<mode_t>(DTTOIF(entry->d_type)));
    // Some file systems do not report a type here, which costs a lookup for each entry. If that
    // fails too, the entry counts as `other`, and `remove_tree` will not descend into it.
    if (entry->d_type == DT_UNKNOWN) kind = entry_kind(folder / name).value_or(FileKind::other);
    entries.push_back({std::string{name}, kind});
  }
}

Io<Path> canonical(const Path& path) {
  QM_ASSIGN(const char* name, native_path(path));
  // Given a null buffer, `realpath` allocates one with `malloc`, hence `free`.
  const Owned<char, std::free> resolved{::realpath(name, nullptr)};
  if (!resolved) return last_error();
  return Path{resolved.get()};
}

Io<> create_directory(const Path& folder) {
  QM_ASSIGN(const char* name, native_path(folder));
  return check(::mkdir(name, 0777));
}

Io<> rename(const Path& from, const Path& to, IfExists if_exists) {
  QM_ASSIGN(const char* old_name, native_path(from));
  QM_ASSIGN(const char* new_name, native_path(to));
  // The kernel tests and renames in one step, so no file created in between can be overwritten.
  const unsigned flags = if_exists == IfExists::fail ? RENAME_NOREPLACE : 0;
  return check(::renameat2(AT_FDCWD, old_name, AT_FDCWD, new_name, flags));
}

Io<> remove_entry(const Path& path) {
  QM_ASSIGN(const char* name, native_path(path));
  // `std::remove` deletes a file or link with `unlink` and a folder with `rmdir`, which refuses
  // one that is not empty.
  return check(std::remove(name));
}

}  // namespace qm::os

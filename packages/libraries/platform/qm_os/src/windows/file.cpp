#include "qm_os/file.hpp"

#include <algorithm>

#include "qm_core/owned.hpp"
#include "qm_os/windows/win32.hpp"

namespace qm::os {
namespace {

constexpr DWORD share_all = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

Io<Handle> create_file(const Path& path, DWORD access, DWORD sharing, DWORD disposition,
                       DWORD flags = FILE_ATTRIBUTE_NORMAL) {
  QM_ASSIGN(const auto name, verbatim_path(path));
  return Handle::adopt(
      CreateFileW(name.c_str(), access, sharing, nullptr, disposition, flags, nullptr));
}

Io<Handle> open_for(const Path& path, OpenMode mode) {
  switch (mode) {
    case OpenMode::read: return create_file(path, GENERIC_READ, share_all, OPEN_EXISTING);
    case OpenMode::replace: return create_file(path, GENERIC_WRITE, share_all, CREATE_ALWAYS);
    case OpenMode::lock: return create_file(path, GENERIC_READ | GENERIC_WRITE, 0, OPEN_ALWAYS);
  }
  std::unreachable();
}

/// Asks for no access to the contents, so it opens folders and files that others hold, too.
Io<Handle> open_for_query(const Path& path) {
  return create_file(path, FILE_READ_ATTRIBUTES, share_all, OPEN_EXISTING,
                     FILE_FLAG_BACKUP_SEMANTICS);
}

Io<DWORD> attributes_of(const std::wstring& name) {
  const DWORD attributes = GetFileAttributesW(name.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return last_error();
  return attributes;
}

FileKind kind_of(DWORD attributes) {
  return attributes & FILE_ATTRIBUTE_DIRECTORY ? FileKind::directory : FileKind::file;
}

/// A reparse point can also be an ordinary file that is compressed or kept in the cloud. One whose
/// tag is not told counts as a link, the safe side for a removal.
FileKind kind_of(const WIN32_FIND_DATAW& entry) {
  const DWORD tag = entry.dwReserved0;
  const bool is_link = (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
                       (tag == 0 || IsReparseTagNameSurrogate(tag));
  return is_link ? FileKind::link : kind_of(entry.dwFileAttributes);
}

using Search = Owned<void, FindClose>;

Io<Search> find_first(const Path& pattern, WIN32_FIND_DATAW& entry) {
  QM_ASSIGN(const auto name, verbatim_path(pattern));
  HANDLE search =
      FindFirstFileExW(name.c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return last_error();
  return Search{search};
}

Io<FileInfo> query(const Handle& handle) {
  BY_HANDLE_FILE_INFORMATION info{};
  QM_TRY(check(GetFileInformationByHandle(handle.get(), &info)));
  return FileInfo{kind_of(info.dwFileAttributes),
                  std::uint64_t{info.nFileSizeHigh} << 32 | info.nFileSizeLow,
                  to_wall_time(info.ftLastWriteTime)};
}

DWORD transfer_size(std::size_t wanted) {
  return static_cast<DWORD>(std::min<std::size_t>(wanted, 1 << 30));
}

}  // namespace

Io<File> File::open(const Path& path, OpenMode mode) {
  QM_ASSIGN(Handle handle, open_for(path, mode));
  return File{std::move(handle)};
}

Io<std::size_t> File::read(std::span<char> buffer) {
  DWORD count = 0;
  QM_TRY(
      check(ReadFile(handle_.get(), buffer.data(), transfer_size(buffer.size()), &count, nullptr)));
  return count;
}

Io<> File::write(std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD count = 0;
    QM_TRY(check(
        WriteFile(handle_.get(), bytes.data(), transfer_size(bytes.size()), &count, nullptr)));
    bytes.remove_prefix(count);
  }
  return {};
}

Io<> File::flush() { return check(FlushFileBuffers(handle_.get())); }

Io<FileInfo> File::info() const { return query(handle_); }

Io<FileInfo> file_info(const Path& path) {
  QM_ASSIGN(const Handle handle, open_for_query(path));
  return query(handle);
}

Io<FileKind> entry_kind(const Path& path) {
  QM_ASSIGN(const auto name, verbatim_path(path));
  QM_ASSIGN(const DWORD attributes, attributes_of(name));
  if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return kind_of(attributes);
  WIN32_FIND_DATAW entry{};
  QM_TRY(find_first(path, entry));
  return kind_of(entry);
}

Io<std::vector<DirectoryEntry>> list_directory(const Path& folder) {
  WIN32_FIND_DATAW entry{};
  QM_ASSIGN(const Search search, find_first(folder / "*", entry));
  std::vector<DirectoryEntry> entries;
  do {
    auto name = from_wide(entry.cFileName);
    if (name != "." && name != "..") entries.push_back({std::move(name), kind_of(entry)});
  } while (FindNextFileW(search.get(), &entry));
  if (GetLastError() != ERROR_NO_MORE_FILES) return last_error();
  return entries;
}

Io<Path> canonical(const Path& path) {
  QM_ASSIGN(const Handle handle, open_for_query(path));
  QM_ASSIGN(std::string text, fetch_text([&](wchar_t* buffer, DWORD size) {
              return GetFinalPathNameByHandleW(handle.get(), buffer, size, FILE_NAME_NORMALIZED);
            }));
  // Back from the verbatim form to the one that people write.
  if (text.starts_with(R"(\\?\UNC\)")) return Path{'\\' + text.substr(7)};
  if (text.starts_with(R"(\\?\)") && has_drive_prefix(text.substr(4))) return Path{text.substr(4)};
  return Path{std::move(text)};
}

Io<> create_directory(const Path& folder) {
  QM_ASSIGN(const auto name, verbatim_path(folder));
  return check(CreateDirectoryW(name.c_str(), nullptr));
}

Io<> rename(const Path& from, const Path& to, IfExists if_exists) {
  QM_ASSIGN(const auto old_name, verbatim_path(from));
  QM_ASSIGN(const auto new_name, verbatim_path(to));
  const DWORD flags = if_exists == IfExists::replace ? MOVEFILE_REPLACE_EXISTING : 0;
  return check(MoveFileExW(old_name.c_str(), new_name.c_str(), flags));
}

Io<> remove_entry(const Path& path) {
  QM_ASSIGN(const auto name, verbatim_path(path));
  QM_ASSIGN(const DWORD attributes, attributes_of(name));
  if (attributes & FILE_ATTRIBUTE_READONLY) {
    QM_TRY(check(SetFileAttributesW(name.c_str(), attributes & ~DWORD{FILE_ATTRIBUTE_READONLY})));
  }
  return check(attributes & FILE_ATTRIBUTE_DIRECTORY ? RemoveDirectoryW(name.c_str())
                                                     : DeleteFileW(name.c_str()));
}

}  // namespace qm::os

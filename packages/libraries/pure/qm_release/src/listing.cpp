/*
 * Lists the files below a folder, depth first and sorted by name within each folder, and describes
 * a file by digest and size. Links to folders are followed. Each `Visit` lives on the call stack
 * and points to the one it was entered from, which is how a circle of links is noticed.
 */
#include "qm_release/listing.hpp"

#include <algorithm>
#include <array>

#include "qm_core/text.hpp"
#include "qm_crypto/digest.hpp"

namespace qm::release {
namespace {

/// A folder that is being walked.
struct Visit {
  os::Path path;
  os::Path resolved;  ///< The same folder with the links on the way to it resolved.
  std::string prefix;
  const Visit* parent = nullptr;

  // Looks only at the folders around this one, not at all that were visited, so a library linked
  // from two places is listed twice and only a circle is cut.
  [[nodiscard]] bool is_repeated() const {
    for (const Visit* outer = parent; outer; outer = outer->parent) {
      if (outer->resolved == resolved) return true;
    }
    return false;
  }
};

os::Io<> walk_release_dir(const Visit& folder, std::vector<ListedFile>& files) {
  QM_ASSIGN(auto entries, os::list_directory(folder.path));
  std::ranges::sort(entries, {}, &os::DirectoryEntry::name);

  for (const auto& [name, kind] : entries) {
    auto path = folder.path / name;
    auto relative = folder.prefix + to_valid_utf8(name);
    // A link that does not lead to a folder is listed like a file.
    const bool is_folder_link = kind == os::FileKind::link && os::is_directory(path);
    if (kind != os::FileKind::directory && !is_folder_link) {
      files.push_back({std::move(relative), std::move(path)});
      continue;
    }
    QM_ASSIGN(auto resolved, is_folder_link ? os::canonical(path) : folder.resolved / name);
    const Visit inner{std::move(path), std::move(resolved), relative + '/', &folder};
    if (!inner.is_repeated()) QM_TRY(walk_release_dir(inner, files));
  }
  return {};
}

}  // namespace

os::Io<std::vector<ListedFile>> list_release_files(const os::Path& root) {
  std::vector<ListedFile> files;
  // An unresolved root only lets a link back to it be followed once before it is recognised.
  QM_TRY(walk_release_dir({.path = root, .resolved = os::canonical(root).value_or(root)}, files));
  return files;
}

os::Io<FileEntry> describe_file(const os::Path& path) {
  QM_ASSIGN(os::File file, os::File::open(path, os::OpenMode::read));
  crypto::Hasher hasher{crypto::Hash::sha256};
  std::array<char, 65'536> buffer;
  // The size is counted from the bytes that were hashed, so both describe the same content.
  for (std::uint64_t size = 0;;) {
    QM_ASSIGN(const std::size_t count, file.read(buffer));
    if (count == 0) return FileEntry{hex_encode(std::move(hasher).finish()), size};
    hasher.add({buffer.data(), count});
    size += count;
  }
}

}  // namespace qm::release

#pragma once

// Files are asked for by their digest, and kept under it in "blobs" in the data folder. An entry is
// hashed whenever it is used, so the cache is never trusted and never has to be cleaned.

#include <deque>
#include <future>
#include <optional>
#include <string>

#include "state.hpp"

namespace waypost {

/// The cache as one install uses it, from one thread. It cannot fail: what it can't keep is
/// downloaded again.
///
/// Flushing an entry to the disk takes longer than downloading it, so a few are written behind the
/// caller's back. The destructor waits for them.
class BlobCache {
 public:
  explicit BlobCache(os::Path folder) : folder_{std::move(folder)} {}

  [[nodiscard]] std::optional<std::string> find(const std::string& digest) const;
  /// Ignores bytes that do not have that digest.
  void store(const std::string& digest, const std::string& bytes);

 private:
  struct Write {
    std::string digest;
    std::future<void> done;
  };

  os::Path folder_;
  std::deque<Write> writes_;
};

/// Where one install gets its files: from the cache, which needs no sign-in, or from the service
/// for as long as the sign-in `session_id` lasts.
class BlobSource {
 public:
  BlobSource(LauncherState& launcher, std::string session_id);

  /// A download is handed on unchecked, for the deploy to say what was wrong with it.
  [[nodiscard]] Result<std::string> fetch_blob(release::Tier tier, const std::string& digest);

 private:
  LauncherState& launcher_;
  std::string session_id_;
  BlobCache cache_;
};

}  // namespace waypost

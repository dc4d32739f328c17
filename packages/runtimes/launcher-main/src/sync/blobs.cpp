/*
 * Gets files by their SHA-256 digest, from a folder on the disk if they are there and from the
 * service otherwise. `fetch_blob` first asks `find`, which hashes what it reads, and passes a
 * download to `store`, which leaves small files to a background write. The two meet in `writes_`:
 * `find` waits for a pending write of the same digest before it reads.
 */
#include "sync/blobs.hpp"

#include "qm_core/text.hpp"
#include "qm_crypto/digest.hpp"
#include "qm_os/file.hpp"

namespace waypost {
namespace {

constexpr std::size_t mebibyte = std::size_t{1} << 20;
constexpr std::size_t blob_limit = 256 * mebibyte;

// Together these bound the memory that waits for the disk.
constexpr std::size_t max_pending_writes = 16;
// Larger files are written before `store` returns, so the pending copies hold at most 16 times 1
// MiB, which is 16 MiB.
constexpr std::size_t max_pending_size = mebibyte;

void write_entry(const os::Path& folder, const std::string& digest, const std::string& bytes) {
  if (crypto::sha256_hex(bytes) == digest)
    std::ignore = os::write_file_atomically(folder / digest, bytes);
}

}  // namespace

std::optional<std::string> BlobCache::find(const std::string& digest) const {
  for (const auto& write : writes_) {
    // A write that was deferred runs here, on the calling thread.
    if (write.digest == digest) write.done.wait();
  }
  auto bytes = os::read_file(folder_ / digest);
  if (!bytes || crypto::sha256_hex(*bytes) != digest) return std::nullopt;
  return *std::move(bytes);
}

void BlobCache::store(const std::string& digest, const std::string& bytes) {
  if (bytes.size() > max_pending_size) {
    write_entry(folder_, digest, bytes);
    return;
  }
  // The future of `std::async` waits for its thread when it is dropped.
  if (writes_.size() == max_pending_writes) writes_.pop_front();
  constexpr auto on_a_thread_if_there_is_one = std::launch::async | std::launch::deferred;
  // The task gets its own copies of the arguments, so the caller's strings need not outlive this
  // call.
  writes_.push_back(
      {digest, std::async(on_a_thread_if_there_is_one, write_entry, folder_, digest, bytes)});
}

BlobSource::BlobSource(LauncherState& launcher, std::string session_id)
    : launcher_{launcher},
      session_id_{std::move(session_id)},
      cache_{launcher.data_dir / "blobs"} {}

Result<std::string> BlobSource::fetch_blob(release::Tier tier, const std::string& digest) {
  // The digest becomes a file name and part of a URL, so its form is checked before either use.
  if (!is_hex(digest, 64)) return fail("Invalid content hash");
  if (auto cached = cache_.find(digest)) return *std::move(cached);

  QM_ASSIGN(const auto token, launcher_.require_session(session_id_));
  auto response = launcher_.agent.send({
      .url = fmt::format("{}/v1/launcher/blobs/{}/{}", launcher_.api_base, to_text(tier), digest),
      .headers = {net::bearer(token)},
      .body_limit = blob_limit,
  });
  if (!response) return fail(ApiError::from_transport(response.error()));
  // This comes before the return, which moves the body away.
  cache_.store(digest, response->body);
  return std::move(response->body);
}

}  // namespace waypost

/*
 * Replaces the global operator new and delete, and while a watch is on it holds back freed blocks
 * instead of returning them to the C library. `allocate` puts the size in front of each block,
 * `release` reads it back and passes the block to `keep`, and `holders` searches the kept blocks
 * for pieces of the secrets. The list of blocks is shared by all threads under one mutex, and a
 * thread can opt out for good. Stop the watch before calling `holders`.
 */
#include "wiping/freed_blocks.hpp"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <span>

#include <fmt/format.h>

namespace waypost {
namespace {

struct Block {
  const char* bytes;
  std::size_t size;
};

/// In memory from the C library, since operator new cannot lean on itself.
struct Kept {
  std::mutex mutex;
  Block* blocks = nullptr;
  std::size_t count = 0;
  std::size_t capacity = 0;
};

// Initialised at compile time, so it is ready for allocations made while other globals are still
// being built.
Kept kept;
std::atomic<bool> watching = false;
thread_local bool ignored = false;

/// Each block starts with its size, in room that keeps the rest aligned.
constexpr std::size_t header = alignof(std::max_align_t);

// Returns false when the list cannot grow, and the caller then frees the block as usual. The
// capacity goes from 0 to 4096 and doubles from there.
bool keep(const char* bytes, std::size_t size) {
  const std::lock_guard lock{kept.mutex};
  if (kept.count == kept.capacity) {
    const std::size_t capacity = std::max<std::size_t>(4096, 2 * kept.capacity);
    // Held apart from `kept.blocks`, since a failed realloc leaves the old list valid.
    auto* grown = static_cast<Block*>(std::realloc(kept.blocks, capacity * sizeof(Block)));
    if (!grown) return false;
    kept.blocks = grown;
    kept.capacity = capacity;
  }
  kept.blocks[kept.count++] = {bytes, size};
  return true;
}

// Cleared, since memory that the system hands out again may still hold what some thread that is
// not watched left in it.
void* allocate(std::size_t size) {
  auto* block = static_cast<char*>(std::calloc(1, header + size));
  if (!block) throw std::bad_alloc{};
  std::memcpy(block, &size, sizeof size);
  return block + header;
}

void* allocate(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void release(void* pointer) noexcept {
  if (!pointer) return;
  auto* block = static_cast<char*>(pointer) - header;
  std::size_t size = 0;
  std::memcpy(&size, block, sizeof size);
  // A kept block is not freed, because the C library may overwrite the start of freed memory and
  // so hide what was left there.
  if (watching && !ignored && keep(static_cast<const char*>(pointer), size)) return;
  std::free(block);
}

std::uint64_t eight_bytes_at(const char* bytes) {
  std::uint64_t value = 0;
  // Copied because `bytes` may be unaligned: the search moves on one byte at a time.
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

// Up to 64 characters, starting 16 before the match for context. A match at 40 in a block of 200
// bytes shows 24 to 87, and one at 5 starts from 0.
std::string excerpt(const Block& block, std::size_t at) {
  const auto start = at < 16 ? 0 : at - 16;
  std::string shown{block.bytes + start, std::min<std::size_t>(block.size - start, 64)};
  std::ranges::replace_if(shown, [](unsigned char c) { return !std::isprint(c); }, '.');
  return shown;
}

}  // namespace

void ignore_freed_blocks_of_this_thread() { ignored = true; }

FreedBlocks::FreedBlocks() { watching = true; }

FreedBlocks::~FreedBlocks() {
  // Stops first, so that no other thread begins to keep blocks once the list is emptied. The
  // list's own memory stays for the next watch.
  stop();
  const std::lock_guard lock{kept.mutex};
  for (std::size_t i = 0; i < kept.count; ++i)
    std::free(const_cast<char*>(kept.blocks[i].bytes) - header);
  kept.count = 0;
}

void FreedBlocks::stop() { watching = false; }

std::size_t FreedBlocks::count() const {
  const std::lock_guard lock{kept.mutex};
  return kept.count;
}

// Needs the watch to be off, or a thread that is ignored. It allocates and frees while holding the
// mutex, and a kept block would make `keep` lock that mutex again.
std::vector<std::string> FreedBlocks::holders(const Secrets& secrets) const {
  constexpr std::size_t window = sizeof(std::uint64_t);
  std::vector<std::pair<std::uint64_t, std::size_t>> windows;  // Eight bytes, and whose.
  for (std::size_t index = 0; index < secrets.size(); ++index) {
    const auto& secret = secrets[index].second;
    // A secret of 10 characters gives windows at 0, 1 and 2, and one shorter than eight gives
    // none. Adding on the left avoids the wrap-around of `size() - window`.
    for (std::size_t at = 0; at + window <= secret.size(); ++at) {
      windows.emplace_back(eight_bytes_at(secret.data() + at), index);
    }
  }
  // The binary search below needs this order. Where secrets share a window, the one listed first
  // is named.
  std::ranges::sort(windows);

  std::vector<std::string> found;
  const std::lock_guard lock{kept.mutex};
  for (const Block& block : std::span{kept.blocks, kept.count}) {
    for (std::size_t at = 0; at + window <= block.size; ++at) {
      const auto bytes = eight_bytes_at(block.bytes + at);
      const auto match = std::ranges::lower_bound(windows, bytes, {},
                                                  &std::pair<std::uint64_t, std::size_t>::first);
      if (match == windows.end() || match->first != bytes) continue;
      found.push_back(fmt::format("{} in a freed block of {} bytes: {}",
                                  secrets[match->second].first, block.size, excerpt(block, at)));
      // One line for each block is enough, even if it holds several pieces.
      break;
    }
  }
  return found;
}

}  // namespace waypost

// The forms that take an alignment are not replaced, so over-aligned blocks have no header and are
// not watched.
void* operator new(std::size_t size) { return waypost::allocate(size); }
void* operator new[](std::size_t size) { return waypost::allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t& tag) noexcept {
  return waypost::allocate(size, tag);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return waypost::allocate(size, tag);
}
void operator delete(void* pointer) noexcept { waypost::release(pointer); }
void operator delete[](void* pointer) noexcept { waypost::release(pointer); }
// The size passed in is not needed, since the header holds it.
void operator delete(void* pointer, std::size_t) noexcept { waypost::release(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { waypost::release(pointer); }
void operator delete(void* pointer, const std::nothrow_t&) noexcept { waypost::release(pointer); }
void operator delete[](void* pointer, const std::nothrow_t&) noexcept { waypost::release(pointer); }

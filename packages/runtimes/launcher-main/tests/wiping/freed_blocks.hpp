#pragma once

// This program stands in for the global operator new and delete. While a watch is on, the blocks
// that are given back are kept as they were, so that a test can search them afterwards for what
// should have been wiped.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace waypost {

/// Leaves what this thread frees out of every watch. The threads that play the provider and the
/// browser hold the secrets in ordinary texts, as they may.
void ignore_freed_blocks_of_this_thread();

/// The blocks freed while it watches. One at a time.
class FreedBlocks {
 public:
  /// A name, and the secret itself.
  using Secrets = std::vector<std::pair<std::string, std::string>>;

  FreedBlocks();
  FreedBlocks(const FreedBlocks&) = delete;
  FreedBlocks& operator=(const FreedBlocks&) = delete;
  /// Stops, and frees the blocks at last.
  ~FreedBlocks();

  void stop();
  [[nodiscard]] std::size_t count() const;

  /// A line for each block that holds eight bytes in a row of any of the secrets: a copy, or part
  /// of one, that was freed without being wiped.
  [[nodiscard]] std::vector<std::string> holders(const Secrets& secrets) const;
};

}  // namespace waypost

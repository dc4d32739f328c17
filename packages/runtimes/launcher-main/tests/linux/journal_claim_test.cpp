/*
 * Caps the size of files this process may write, so that a claim breaks off halfway, and checks
 * that nothing remains to block the next user.
 */
#include <sys/resource.h>

#include <csignal>

#include "journal/claim.hpp"
#include "test_support/sandbox.hpp"

namespace waypost {
namespace {

TEST(JournalAccounts, StayFreeWhenTheDiskFillsUpDuringAClaim) {
  const test::Sandbox sandbox;
  rlimit usual{};
  ::getrlimit(RLIMIT_FSIZE, &usual);
  // Ten bytes cannot hold the 64 hex digits of a claim. The hard limit is kept, so the usual one
  // can be restored.
  const rlimit ten_bytes{10, usual.rlim_max};
  // By default this signal would end the process; ignored, it leaves the write to fail with an
  // error.
  std::signal(SIGXFSZ, SIG_IGN);

  ::setrlimit(RLIMIT_FSIZE, &ten_bytes);
  const auto cut_short = claim_journal_account(sandbox.root(), "key", "first");
  ::setrlimit(RLIMIT_FSIZE, &usual);

  EXPECT_FALSE(cut_short);
  EXPECT_EQ(sandbox.tree(), test::Tree{});
  EXPECT_EQ(claim_journal_account(sandbox.root(), "key", "second"), true);
}

}  // namespace
}  // namespace waypost

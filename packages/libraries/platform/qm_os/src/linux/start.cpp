#include "start.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "qm_core/owned.hpp"

namespace qm::os {
namespace {

/// Each call gives 0 or an `errno` value.
Io<> check(int code) {
  if (code != 0) return fail(Error::from_code(code));
  return {};
}

Io<> plan_files(posix_spawn_file_actions_t& actions, const std::optional<Path>& folder) {
  for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    QM_TRY(check(::posix_spawn_file_actions_addopen(&actions, stream, "/dev/null", O_RDWR, 0)));
  }
  QM_TRY(check(::posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1)));
  if (!folder) return {};
  return check(::posix_spawn_file_actions_addchdir_np(&actions, folder->text().c_str()));
}

/// A session of its own, and none of the signals that we ignore.
Io<> plan_session(posix_spawnattr_t& attributes) {
  sigset_t every_signal;
  ::sigfillset(&every_signal);
  QM_TRY(check(::posix_spawnattr_setsigdefault(&attributes, &every_signal)));
  return check(::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF));
}

}  // namespace

Io<> start_checked(const Command& command) {
  posix_spawn_file_actions_t file_plan;
  QM_TRY(check(::posix_spawn_file_actions_init(&file_plan)));
  const Owned<posix_spawn_file_actions_t, ::posix_spawn_file_actions_destroy> files{&file_plan};
  QM_TRY(plan_files(*files, command.folder));

  posix_spawnattr_t session_plan;
  QM_TRY(check(::posix_spawnattr_init(&session_plan)));
  const Owned<posix_spawnattr_t, ::posix_spawnattr_destroy> session{&session_plan};
  QM_TRY(plan_session(*session));

  std::vector<char*> words{const_cast<char*>(command.program.text().c_str())};
  for (const auto& argument : command.arguments)
    words.push_back(const_cast<char*>(argument.c_str()));
  words.push_back(nullptr);

  // A go-between starts the program and exits with the outcome. The program is then no child of
  // ours, and never becomes our zombie.
  const pid_t go_between = ::fork();
  if (go_between < 0) return last_error();
  if (go_between == 0) {
    pid_t program = 0;
    ::_exit(::posix_spawn(&program, words[0], files.get(), session.get(), words.data(), environ));
  }
  int status = 0;
  if (TEMP_FAILURE_RETRY(::waitpid(go_between, &status, 0)) < 0) return last_error();
  return check(WIFEXITED(status) ? WEXITSTATUS(status) : EINTR);
}

}  // namespace qm::os

/*
 * Turns a named request from the page into a call of one command body, and the body's result into
 * JSON or an error sentence. `dispatch_command` finds the name in a fixed table and starts a
 * thread, on which `run_job` fetches the shared `LauncherState` and runs the entry. Entries read
 * their arguments before they call the body, so a bad argument fails before any work is done.
 * Bodies may run at the same time on the one state.
 */
#include "commands/dispatch.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <memory>

#include "commands/bodies.hpp"
#include "commands/update_launcher.hpp"
#include "qm_os/thread.hpp"

namespace waypost {
namespace {

using Answer = Result<json::Value>;

/// What a command can ask for.
struct Call {
  // These refer into the accepted request, which the job's thread keeps alive until the answer is
  // given.
  const shell::AppHandle& app;
  LauncherState& launcher;
  std::string_view command;
  const json::Value& arguments;

  template <class T>
  Result<T> required(std::string_view key) const {
    const json::Value* value = arguments.find(key);
    if (!value)
      return invalid(key, fmt::format("command {} missing required key {}", command, key));
    auto argument = json::read<T>(*value);
    if (!argument) return invalid(key, argument.error().message);
    return *std::move(argument);
  }

  /// A missing key and null both mean none.
  template <class T>
  Result<std::optional<T>> optional(std::string_view key) const {
    if (!arguments.find(key)) return std::nullopt;
    // Reading as an optional is what lets null through as none; a value of the wrong type still
    // fails instead of passing for a missing one.
    return required<std::optional<T>>(key);
  }

  // A `set_channel` call without its key gives "invalid args `channel` for command `set_channel`:
  // command set_channel missing required key channel".
  Failure<std::string> invalid(std::string_view key, std::string_view reason) const {
    return fail("invalid args `{}` for command `{}`: {}", key, command, reason);
  }
};

template <class T>
Answer answer(Result<T> outcome) {
  if (!outcome) return fail(std::move(outcome).error());
  // A body that gives no value is answered with JSON null, which differs from a failure.
  if constexpr (std::is_void_v<T>) {
    return nullptr;
  } else {
    return json::Value(*outcome);
  }
}

struct Command {
  std::string_view name;
  // A plain function pointer, so an entry's lambda can capture nothing and gets all it needs
  // through `Call`.
  Answer (*run)(const Call&);
};

constexpr std::array commands{
    Command{"status", [](const Call& call) { return answer(status_body(call.launcher)); }},
    Command{"check", [](const Call& call) { return answer(check_body(call.launcher)); }},
    Command{"sync", [](const Call& call) { return answer(sync_body(call.app, call.launcher)); }},
    Command{"choose_wow",
            [](const Call& call) { return answer(choose_wow_body(call.app, call.launcher)); }},
    Command{"play", [](const Call& call) { return answer(play_body(call.launcher)); }},
    Command{"set_channel",
            [](const Call& call) -> Answer {
              QM_ASSIGN(const auto channel, call.required<Channel>("channel"));
              return answer(set_channel_body(call.app, call.launcher, channel));
            }},
    Command{"update_launcher",
            [](const Call& call) -> Answer {
              QM_ASSIGN(const auto channel, call.required<Channel>("channel"));
              QM_ASSIGN(const auto install, call.optional<std::string>("install"));
              return answer(update_launcher(call.app, call.launcher, channel, install));
            }},
    Command{"sign_in",
            [](const Call& call) { return answer(sign_in_body(call.app, call.launcher)); }},
    Command{"sign_out", [](const Call& call) { return answer(sign_out_body(call.launcher)); }},
    Command{"journals", [](const Call& call) { return answer(journals_body(call.launcher)); }},
    Command{"share_journal",
            [](const Call& call) -> Answer {
              QM_ASSIGN(const auto owner, call.required<std::string>("owner"));
              QM_ASSIGN(const auto character, call.optional<std::string>("character"));
              return answer(share_journal_body(call.launcher, owner, character));
            }},
    Command{"game_running",
            [](const Call& call) -> Answer { return call.launcher.game_running(); }},
};

Failure<std::string> stopped(std::string_view reason) {
  // Shared by all threads, hence atomic. The first stopped task is number 1, and no two get the
  // same number until the count wraps.
  static std::atomic<unsigned> count;
  return fail("the launcher stopped a task: task {} failed: {}", ++count, reason);
}

Answer run_job(const Command& command, const shell::CommandRequest& request) {
  const auto launcher = request.app.state<LauncherState>();
  if (!launcher) return fail("the state `launcher` is not ready for command `{}`", command.name);
  try {
    return command.run({request.app, *launcher, command.name, request.arguments});
  } catch (const std::exception& error) {
    // An exception becomes an ordinary failure here, so the page still gets its answer.
    return stopped(error.what());
  }
}

}  // namespace

bool dispatch_command(shell::CommandRequest& request) {
  const auto* command = std::ranges::find(commands, request.name, &Command::name);
  // The request has not been moved from yet, so the caller still has it whole when the name is
  // unknown.
  if (command == commands.end()) return false;

  // Shared between the thread and this function, because the responder is still needed here if the
  // thread does not start.
  const auto accepted = std::make_shared<shell::CommandRequest>(std::move(request));
  const auto job = os::Thread::start(
      [command, accepted] { accepted->responder.answer(run_job(*command, *accepted)); });
  if (!job) accepted->responder.answer(stopped(job.error().fmt()));
  return true;
}

}  // namespace waypost

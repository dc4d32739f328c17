#pragma once

// Starting other programs, and looking at the ones that run.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qm_core/clock.hpp"
#include "qm_os/error.hpp"
#include "qm_os/handle.hpp"
#include "qm_os/path.hpp"

namespace qm::os {

struct Command {
  Path program;                        ///< Absolute: no folder is ever searched for it.
  std::vector<std::string> arguments;  ///< Each arrives as one argument, whatever it holds.
  std::optional<Path> folder;          ///< Its working folder, where not ours.

  bool operator==(const Command&) const = default;
};

/// Starts a program and lets go of it. It inherits none of our handles, not even the standard
/// streams, may outlive us, and needs no waiting for. Success means that it is running.
[[nodiscard]] Io<> start_detached(const Command& command);

/// `argument` as a Windows command line has to spell it, in quotation marks only if it needs them.
[[nodiscard]] std::string quote_argument(std::string_view argument);

using ProcessId = std::uint32_t;

[[nodiscard]] ProcessId current_process_id();

/// The processes whose executable file has this name, in any ASCII letter case.
[[nodiscard]] Io<std::vector<ProcessId>> list_pids_by_exe_name(std::string_view name);

/// One process, open for questions. It stays the same one, even if its id is given out again.
class Process {
 public:
  /// Nothing when there is no such process.
  [[nodiscard]] static Io<std::optional<Process>> open(ProcessId id);
  [[nodiscard]] static Io<Process> current();

  /// Once it has, any of the other questions may fail.
  [[nodiscard]] Io<bool> has_exited() const;
  [[nodiscard]] Io<Path> image_path() const;
  /// Equal for the processes of one Windows logon. On Linux it is the user.
  [[nodiscard]] Io<std::uint64_t> logon_session_id() const;
  [[nodiscard]] Io<WallTime> start_time() const;

 private:
  explicit Process(Handle handle) : handle_{std::move(handle)} {}

  Handle handle_;
};

/// The process of the first top-level window with this title. On Linux there is never one.
[[nodiscard]] std::optional<ProcessId> window_owner(std::string_view title);

}  // namespace qm::os

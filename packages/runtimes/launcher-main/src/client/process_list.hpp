#pragma once

// The computer's processes, asked only what finding the game needs, so that the rules on which of
// them count can be tried on processes that a test makes up.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "names.hpp"
#include "qm_os/process.hpp"

namespace waypost {

struct FoundProcess {
  os::ProcessId id;
  WallTime started;  ///< Cut down to whole seconds.
};

class ProcessList {
 public:
  /// One process, open for questions. It answers them as `os::Process` does.
  class Process {
   public:
    virtual ~Process() = default;

    [[nodiscard]] virtual os::Io<bool> has_exited() const = 0;
    [[nodiscard]] virtual os::Io<os::Path> image_path() const = 0;
    [[nodiscard]] virtual os::Io<std::uint64_t> logon_session_id() const = 0;
    [[nodiscard]] virtual os::Io<WallTime> start_time() const = 0;
  };

  /// The real one. It caches nothing.
  static ProcessList& system();

  virtual ~ProcessList() = default;

  [[nodiscard]] virtual os::Io<std::vector<os::ProcessId>> ids_by_exe_name(
      std::string_view name) = 0;
  /// Null when there is no such process.
  [[nodiscard]] virtual os::Io<std::unique_ptr<Process>> open(os::ProcessId id) = 0;
  [[nodiscard]] virtual os::Io<std::uint64_t> our_logon_session_id() = 0;
};

/// The processes that run this very file in our own logon session, in the list's order. A copy of
/// the game in another folder does not count, nor does another user's. Windows keeps a standard
/// user from opening another user's process or its token, so one that we may not open, or whose
/// logon we may not read, is somebody else's. Any other failure fails the call, as does a failure
/// to read our own logon.
[[nodiscard]] os::Io<std::vector<FoundProcess>> find_game_processes(ProcessList& processes,
                                                                    const os::Path& executable);

}  // namespace waypost

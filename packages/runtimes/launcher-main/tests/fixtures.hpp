#pragma once

#include <memory>

#include "state.hpp"
#include "test_support/sandbox.hpp"

namespace waypost {

/// The least that `check_game_folder` accepts, with `root` as its branch folder.
inline test::Tree game_files(const std::string& root = "WoW/_forever_") {
  return {
      {root + "/.flavor.info", "Product Flavor!STRING:0\nwowf\n"},
      {root + "/Wow.exe", ""},
      {root + "/Interface/AddOns/Other/Other.toc", "another maker's"},
  };
}

/// A launcher whose data folder is "data" in the sandbox.
inline std::shared_ptr<LauncherState> launcher_in(const test::Sandbox& sandbox) {
  return std::make_shared<LauncherState>(built_in_trust(), sandbox / "data",
                                         os::Credential::in_memory());
}

}  // namespace waypost

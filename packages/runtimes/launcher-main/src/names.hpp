#pragma once

// The launcher is written in the libraries' vocabulary.

#include "qm_core/result.hpp"

namespace waypost {

using namespace qm;

}  // namespace waypost

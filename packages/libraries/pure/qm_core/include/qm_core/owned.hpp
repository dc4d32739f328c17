#pragma once

#include <memory>

namespace qm {

template <auto release>
struct Releaser {
  void operator()(auto* resource) const { release(resource); }
};

/// Owns what a C library handed out: `Owned<EVP_PKEY, EVP_PKEY_free> key{...}`.
template <class T, auto release>
using Owned = std::unique_ptr<T, Releaser<release>>;

}  // namespace qm

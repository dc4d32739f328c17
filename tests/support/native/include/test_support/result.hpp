/*
 * Turns a Result into a googletest assertion, so that a failed check prints the error's own text.
 */
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "qm_core/result.hpp"

namespace qm::test {

/// The display text of a result's error.
template <class T, class E>
std::string error_of(const Result<T, E>& result) {
  return result ? "(no error)" : fmt::format("{}", result.error());
}

template <class T, class E>
testing::AssertionResult succeeded(const Result<T, E>& result) {
  return result ? testing::AssertionSuccess() : testing::AssertionFailure() << error_of(result);
}

}  // namespace qm::test

// Variadic, so that an expression with commas outside parentheses, as in template arguments, still
// arrives whole.
#define EXPECT_OK(...) EXPECT_TRUE(::qm::test::succeeded(__VA_ARGS__))
#define ASSERT_OK(...) ASSERT_TRUE(::qm::test::succeeded(__VA_ARGS__))

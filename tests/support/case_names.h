// SPDX-License-Identifier: MIT
// Parameterised test cases with a `name` print as that name, and the tests
// made from them are named by it, so that test listings read
// "ZeroAtTheRightEdge" instead of the case's bytes or its index.
#pragma once

#include <ostream>
#include <string>

namespace quorvexr {
namespace { // the test files keep their cases here too, where lookup finds this

template <class Case>
requires requires(const Case& c) { *static_cast<std::ostream*>(nullptr) << c.name; }
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// The last argument of INSTANTIATE_TEST_SUITE_P: each test is named by its
// case's `name`, up to any dot, since a test name takes letters, digits and
// underscores only (the case "dollaro.bmp" makes the test "dollaro").
inline constexpr auto caseName = [](const auto& info) {
    const std::string name(info.param.name);
    return name.substr(0, name.find('.'));
};

} // namespace
} // namespace quorvexr

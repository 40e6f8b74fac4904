// Parameterised test cases with a `name` print as that name, so that test
// listings read "ZeroAtTheRightEdge" instead of the case's bytes.
#pragma once

#include <ostream>

namespace quorvexr {
namespace { // the test files keep their cases here too, where lookup finds this

template <class Case>
    requires requires(const Case& c) { *static_cast<std::ostream*>(nullptr) << c.name; }
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

} // namespace
} // namespace quorvexr

// SPDX-License-Identifier: MIT
// Builds one visitor for std::visit out of several lambdas.
#pragma once

namespace quorvexr {

template <class... Fs> struct Overloaded : Fs... {
    using Fs::operator()...;
};

} // namespace quorvexr

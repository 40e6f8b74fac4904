// SPDX-License-Identifier: MIT
// The main of the Linux build's test programs of the Windows build under
// Wine: GoogleTest's, with the Windows build's folder as the one argument
// it leaves.
#pragma once

#include <QString>

namespace quorvexr::e2e {

// Runs the tests, with `windowsBuild` set from the command line first.
// Usage: int main(int argc, char** argv) { return runWineTests(argc, argv, windowsBuild); }
int runWineTests(int argc, char** argv, QString& windowsBuild);

} // namespace quorvexr::e2e

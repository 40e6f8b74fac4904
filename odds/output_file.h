// SPDX-License-Identifier: MIT
// A file the run writes (the exported spins, the chart) that appears whole
// or not at all: it is written under a temporary name beside its place and
// takes that place only once complete, so a run that fails leaves whatever
// stood there before, and no half-written file. A name for something other
// than a regular file (a device such as /dev/null, a pipe) is written
// directly, as there is nothing there to keep.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace quorvexr::odds {

class OutputFile {
public:
    // Opened before the run, so that a file that cannot be written stops
    // the run before any report. Throws WriteFailure ("cannot write NAME:
    // reason").
    explicit OutputFile(std::string name);
    // A file never committed is removed.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    std::ostream& stream() { return file_; }
    // Throws WriteFailure once the stream has failed.
    void checkWritten() const;
    // Closes the file and puts it in its place. Throws WriteFailure.
    void commit();

private:
    bool copyInPlace();

    std::string name_;
    std::filesystem::path place_;     // the name with its links followed
    std::filesystem::path temporary_; // empty when written directly
    std::ofstream file_;
};

} // namespace quorvexr::odds

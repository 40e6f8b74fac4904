// SPDX-License-Identifier: MIT
// A file the run writes (the exported spins, the chart) that is whole once
// the run succeeds. Where the file may be replaced, it is written under a
// temporary name beside its place, flushed to the disk and renamed into
// that place only once complete, so a run that fails leaves whatever stood
// there before, and no half-written file. Where it may be written but not
// replaced (another user's file in a folder like /tmp, whose sticky bit
// forbids that), it is written in place, and a failure says whether it was
// left as it was or is now incomplete. A name for something other than a
// regular file (a device such as /dev/null, a pipe) is written directly.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>

#include "file_writer.h"

namespace quorvexr::odds {

// Thrown by OutputFile::stopIfInterrupted: the run stops, and the files'
// destructors remove their temporaries.
struct Interrupted {};

class OutputFile {
public:
    // Opened before the run, so that a file that cannot be written stops
    // the run before any report. Throws WriteFailure ("cannot write NAME:
    // reason (what became of the file)").
    explicit OutputFile(std::string name);
    // A temporary file never committed is removed.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    std::ostream& stream() { return stream_; }
    // Throws WriteFailure once a write has failed.
    void checkWritten() const;
    // Writes out the file, flushes it to the disk, closes it and puts it in
    // its place. Throws WriteFailure.
    void commit();

    // Throws Interrupted once the console has asked the program to end
    // (Ctrl-C, Ctrl-Break, its window closed) while a temporary file exists.
    // Only Windows asks so: elsewhere the signal's handler removes them.
    static void stopIfInterrupted();

private:
    void openInPlace();
    [[noreturn]] void fail(std::error_code reason) const;

    std::string name_;
    std::filesystem::path place_;     // the name with its links followed
    std::filesystem::path temporary_; // empty when written directly
    bool existed_ = false;            // a regular file stood at place_
    FileWriter file_;
    std::ostream stream_{&file_};
};

} // namespace quorvexr::odds

// SPDX-License-Identifier: MIT
// A file the run writes (the exported spins, the chart), kept to one rule:
// a run that succeeds leaves every file whole; one that fails, or is ended
// by a signal, leaves each as it was, or its message says what became of
// it; and nothing is ever left at a temporary name.
// Files take their places only once the report is out (commitAll). Where
// the file may be replaced, it is written under a temporary name beside
// its place, flushed to the disk and renamed into that place. Where it
// must be written in place (a link, which stays one; a file with other
// names, which must see it too; another user's file in a folder like /tmp,
// whose sticky bit forbids replacing it), it is written to a file without
// a name first and copied into its place. A stream (standard output by
// "-" or by any name of it, a device, a pipe) is written straight.
#pragma once

#include <filesystem>
#include <ostream>
#include <span>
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
    // the run before any report. `standardOutput` and `standardError` are
    // what the names of the program's own streams write to. Throws
    // WriteFailure ("cannot write NAME: reason (what became of the file)").
    OutputFile(std::string name, std::ostream& standardOutput, std::ostream& standardError);
    // A temporary file never committed is removed.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    std::ostream& stream() { return *stream_; }
    // Throws WriteFailure once a write has failed.
    void checkWritten() const;
    // Writes out the file and, where it takes its place by a rename,
    // flushes it to the disk: all that may fail before its commit. Throws
    // WriteFailure.
    void complete();
    // Puts the completed files in their places, in turn. Signals that would
    // end the program are held from here to its end, as if they came once
    // it was over. A failure's message names the files already in place.
    // Throws WriteFailure, and Interrupted where the console has asked the
    // program to end before.
    static void commitAll(std::span<OutputFile* const> files);

    // Throws Interrupted once the console has asked the program to end
    // (Ctrl-C, Ctrl-Break, its window closed) while a temporary file exists.
    // Only Windows asks so: elsewhere the signal's handler removes them.
    static void stopIfInterrupted();

    // Whether the two names name one file, as the system sees them.
    static bool sameFile(const std::string& one, const std::string& other);

private:
    enum class Kind {
        Stream,   // written straight
        Replaced, // written at temporary_, renamed to place_
        InPlace,  // written to a file without a name, copied to place_ through target_
    };
    void openToReplace(bool existed);
    void openInPlace(bool existed);
    void commit(const std::string& alreadyWritten);
    [[noreturn]] void fail(std::error_code reason, const std::string& alreadyWritten = {}) const;

    std::string name_;
    Kind kind_ = Kind::Stream;
    std::filesystem::path place_;
    std::filesystem::path temporary_; // while it exists
    bool existed_ = false;            // a file stood at place_
    FileWriter file_;
    FileWriter target_; // the file in place, opened before the run; unopened through a link to nothing
    std::ostream own_{&file_};
    std::ostream* stream_ = &own_;
};

} // namespace quorvexr::odds

// SPDX-License-Identifier: MIT
// A file written through the system's own calls, as the buffer of a
// stream: every write, the flush to the disk and the close are checked,
// and the first failure is kept with the system's reason (an errno value),
// which no later call can overwrite.
#pragma once

#include <array>
#include <filesystem>
#include <streambuf>

namespace quorvexr::odds {

class FileWriter : public std::streambuf {
public:
    enum class Mode {
        CreateNew,   // a file that must not exist yet, made with `permissions`
        InPlace,     // an existing file, emptied only once the first bytes reach it
        AsItIs,      // whatever the name opens (a device, a pipe), made if missing
        MadeInPlace, // through a link to nothing yet: the file is made where it points
        Unnamed,     // a file without a name in the folder `path`, gone once closed
    };

    FileWriter() = default;
    // Closes the file, if still open, without a check.
    ~FileWriter() override;
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // False, with error() set, when the system refuses to open it.
    bool open(const std::filesystem::path& path, Mode mode, unsigned permissions = 0666);
    // Writes out what is buffered, flushes it to the disk (where the file is
    // on one) and closes it. False, with error() set, when any of it fails.
    bool finish();
    // Closes the file, if open, without writing out what is buffered.
    void close();
    bool isOpen() const { return descriptor_ >= 0; }
    // Writes out what is buffered, then all this file holds to `target`.
    // False, with error() set here or there, when a read or a write fails.
    bool copyTo(FileWriter& target);

    int error() const { return error_; }
    // Whether anything of the file as it was has changed: bytes written, or
    // a file made.
    bool changedTheFile() const { return changed_; }

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    bool writeOut();
    bool startReplacing();
    bool failed(int error);

    int descriptor_ = -1;
    Mode mode_ = Mode::AsItIs;
    bool onADisk_ = false; // a regular file, which can be flushed to the disk
    bool changed_ = false;
    int error_ = 0;
    std::array<char, 1 << 16> buffer_{};
};

} // namespace quorvexr::odds

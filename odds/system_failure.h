// SPDX-License-Identifier: MIT
// A read or a write that the system refused, with the system's reason:
// "cannot write out.csv: No space left on device".
#pragma once

#include <cerrno>
#include <ios>
#include <stdexcept>
#include <string>
#include <system_error>

namespace quorvexr::odds {

// Refused reads (of a log) and writes (of the report, the export, the
// chart) end the run with different exit statuses, so each has its type.
class ReadFailure : public std::system_error {
public:
    using std::system_error::system_error;
};

// Its message may go on after the reason, to say what became of a file.
class WriteFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    WriteFailure(std::error_code reason, const std::string& what, const std::string& aftermath = {})
        : std::runtime_error(what + ": " + reason.message() + aftermath)
    {
    }
};

// The failure as errno tells it just after the call that failed; a stream
// that failed without setting errno is an input/output error.
template <class Failure>
Failure systemFailure(const std::string& what, int error = errno)
{
    return Failure(std::error_code(error != 0 ? error : EIO, std::generic_category()), what);
}

// Throws the system's reason once a stream written under `name` has failed.
inline void checkWritten(const std::ios& stream, const std::string& name)
{
    if (!stream)
        throw systemFailure<WriteFailure>("cannot write " + name);
}

} // namespace quorvexr::odds

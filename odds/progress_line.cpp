// SPDX-License-Identifier: MIT
#include "progress_line.h"

#include <algorithm>
#include <cstdio>
#include <iomanip>
#include <sstream>
#include <string>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace quorvexr::odds {

namespace {
// Keeps one status line on a stream current while a run goes on, redrawing it over itself after a
// carriage return. Each update records the count, but draws only when the two time limits allow.
// finish blanks a drawn line, and the destructor calls it too; stop instead leaves a closing line
// built from the last recorded count.
constexpr std::chrono::milliseconds firstShowing{500};
constexpr std::chrono::milliseconds interval{200};
constexpr std::size_t lineWidth = 60;
// What a terminal echoes for Ctrl-C: "^C".
constexpr std::size_t echoWidth = 2;

std::string share(std::uint64_t done, std::uint64_t total)
{
    std::ostringstream text;
    text << std::fixed << std::setprecision(1) << 100.0 * static_cast<double>(done) / static_cast<double>(total)
         << " %";
    return text.str();
}
} // namespace

bool ProgressLine::stderrIsTerminal()
{
#ifdef _WIN32
    return _isatty(_fileno(stderr)) != 0;
#else
    return isatty(fileno(stderr)) != 0;
#endif
}

// A total of 0 turns the line off, so share never divides by zero.
ProgressLine::ProgressLine(std::ostream& err, std::uint64_t total, bool enabled, Clock::time_point start)
    : err_(err),
      total_(total),
      enabled_(enabled && total > 0),
      start_(start)
{
}

ProgressLine::~ProgressLine() { finish(); }

void ProgressLine::update(std::uint64_t done)
{
    if (!enabled_)
        return;
    // Stored before the time check, so that stop reports the latest count even if it was never
    // drawn.
    done_ = done;
    const Clock::time_point now = Clock::now();
    // The first limit also keeps the elapsed time at half a second or more, so the rate below
    // never divides by zero.
    if (now - start_ < firstShowing || now - lastShown_ < interval)
        return;
    lastShown_ = now;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    const double rate = static_cast<double>(done) / seconds;
    // With 4 of 10 million spins done in 2 s, the rate is 2 million a second and 3 s are left. The
    // subtraction is unsigned: done must not exceed total_.
    const double left = rate > 0 ? static_cast<double>(total_ - done) / rate : 0;
    std::ostringstream line;
    line << "\r" << share(done, total_) << " done, " << std::fixed << std::setprecision(1) << rate / 1e6
         << " M spins/s, " << std::setprecision(0) << left << " s left";
    std::string text = line.str();
    // A fixed width lets a shorter text cover all of the longer one before it.
    text.resize(lineWidth, ' ');
    err_ << text << std::flush;
    shown_ = true;
}

void ProgressLine::finish()
{
    if (!shown_)
        return;
    err_ << '\r' << std::string(lineWidth, ' ') << '\r' << std::flush;
    shown_ = false;
}

void ProgressLine::stop()
{
    if (!enabled_)
        return;
    std::string text = "stopped at " + share(done_, total_) + " of the spins";
    text.resize(std::max(text.size(), lineWidth + echoWidth), ' ');
    err_ << '\r' << text << '\n' << std::flush;
    // Keeps the destructor's finish from writing blanks after the closing line.
    shown_ = false;
}

} // namespace quorvexr::odds

// SPDX-License-Identifier: MIT
#include "spin_log.h"

#include <string_view>

namespace quorvexr::odds {

namespace {

bool isSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == ','; }

// The token in quotes, built by appending (GCC 12 warns wrongly about the
// insert that "'" + std::string(token) compiles to).
std::string quoted(std::string_view token)
{
    std::string text(1, '\'');
    text.append(token);
    text += '\'';
    return text;
}

// A token is "0", "00" or a whole number without leading zeros.
std::string problemWith(std::string_view token, const Wheel& wheel, Pocket& pocket)
{
    const std::string range = wheel.kind() == Wheel::Kind::American ? "0-36 or 00" : "0-36";
    for (char c : token) {
        if (c < '0' || c > '9')
            return quoted(token) + " is not a number";
    }
    if (token == "00") {
        if (wheel.kind() != Wheel::Kind::American)
            return "00 is not on the european wheel (--wheel american has it)";
        pocket = Wheel::doubleZero;
        return {};
    }
    if (token.size() > 2 || (token.size() == 2 && token[0] == '0') || (token.size() == 2 && token > "36"))
        return quoted(token) + " is not a number of the wheel (" + range + ")";
    pocket = static_cast<Pocket>(token.size() == 1 ? token[0] - '0' : (token[0] - '0') * 10 + (token[1] - '0'));
    return {};
}

} // namespace

std::vector<Pocket> SpinLog::read(std::istream& in, const std::string& name, const Wheel& wheel)
{
    std::vector<Pocket> spins;
    std::string line;
    for (std::size_t lineNumber = 1; std::getline(in, line); ++lineNumber) {
        const std::string_view text(line.data(), line.find('#') == std::string::npos ? line.size() : line.find('#'));
        std::size_t at = 0;
        while (at < text.size()) {
            if (isSeparator(text[at])) {
                ++at;
                continue;
            }
            std::size_t end = at;
            while (end < text.size() && !isSeparator(text[end]))
                ++end;
            Pocket pocket = 0;
            const std::string problem = problemWith(text.substr(at, end - at), wheel, pocket);
            if (!problem.empty())
                throw SpinLogError(name + ':' + std::to_string(lineNumber) + ':' + std::to_string(at + 1) + ": "
                                   + problem);
            spins.push_back(pocket);
            at = end;
        }
    }
    if (in.bad())
        throw SpinLogError(name + ": cannot be read");
    return spins;
}

SpinLog::SpinLog(std::ostream& out, const std::string& header)
    : out_(out)
{
    out_ << "# " << header << '\n';
}

void SpinLog::write(std::span<const Pocket> spins)
{
    for (const Pocket pocket : spins) {
        if (onLine_ > 0)
            out_ << ' ';
        out_ << Wheel::label(pocket);
        if (++onLine_ == spinsPerLine) {
            out_ << '\n';
            onLine_ = 0;
        }
    }
}

void SpinLog::finish()
{
    if (onLine_ > 0)
        out_ << '\n';
    onLine_ = 0;
}

} // namespace quorvexr::odds

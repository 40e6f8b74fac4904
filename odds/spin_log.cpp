// SPDX-License-Identifier: MIT
#include "spin_log.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "system_failure.h"
#include "utf8.h"

namespace quorvexr::odds {

namespace {

bool isSeparator(char c) { return c == ' ' || c == '\t' || c == ','; }

// A bad token is shown cut to this many characters.
constexpr std::size_t shownCharacters = 20;
// A token of this many bytes is bad whatever follows (a number of the
// wheel has no need of so many leading zeros, and the message shows no more
// than 20 characters of at most 4 bytes): reading stops there, so input
// without a separator (/dev/zero, say) costs no more memory than this.
constexpr std::size_t keptBytes = 4 * shownCharacters + 1;

// A token is "00" or a whole number, which may have leading zeros ("07" is
// 7, as a spreadsheet's fixed-width column writes it). A token as long as
// those kept is bad however it goes on: reading cut it there.
std::string problemWith(std::string_view token, const Wheel& wheel, Pocket& pocket)
{
    for (char c : token) {
        if (c < '0' || c > '9')
            return Utf8::quoted(token, shownCharacters) + " is not a number";
    }
    if (token == "00") {
        if (wheel.kind() != Wheel::Kind::American)
            return "00 is not on the european wheel (--wheel american has it)";
        pocket = Wheel::doubleZero;
        return {};
    }
    const std::size_t zeros = std::min(token.find_first_not_of('0'), token.size() - 1);
    const std::string_view number = token.substr(zeros);
    if (token.size() == keptBytes || number.size() > 2 || (number.size() == 2 && number > "36"))
        return Utf8::quoted(token, shownCharacters) + " is not a number of the wheel ("
               + (wheel.kind() == Wheel::Kind::American ? "0-36 or 00" : "0-36") + ")";
    pocket = static_cast<Pocket>(number.size() == 1 ? number[0] - '0' : (number[0] - '0') * 10 + (number[1] - '0'));
    return {};
}

// Takes a log one byte at a time: a line ends at "\n", "\r\n" or a lone
// "\r", whichever the editor wrote.
class LogReader {
public:
    LogReader(const std::string& name, const Wheel& wheel)
        : name_(name),
          wheel_(wheel)
    {
    }

    void take(char c)
    {
        const bool afterReturn = afterReturn_;
        afterReturn_ = c == '\r';
        if (c == '\n' || c == '\r') {
            if (c == '\n' && afterReturn)
                return; // the second half of "\r\n"
            endToken();
            ++line_;
            column_ = 0;
            inComment_ = false;
            return;
        }
        ++column_;
        if (inComment_)
            return;
        if (c == '#' || isSeparator(c)) {
            endToken();
            inComment_ = c == '#';
            return;
        }
        if (token_.empty())
            tokenColumn_ = column_;
        token_ += c;
        if (token_.size() == keptBytes)
            endToken();
    }

    std::vector<Pocket> finish()
    {
        endToken();
        return std::move(spins_);
    }

private:
    void endToken()
    {
        if (token_.empty())
            return;
        Pocket pocket = 0;
        const std::string problem = problemWith(token_, wheel_, pocket);
        if (!problem.empty())
            throw SpinLogError(name_ + ':' + std::to_string(line_) + ':' + std::to_string(tokenColumn_) + ": "
                               + problem);
        spins_.push_back(pocket);
        token_.clear();
    }

    const std::string& name_;
    const Wheel& wheel_;
    std::vector<Pocket> spins_;
    std::string token_;
    std::size_t line_ = 1;
    std::size_t column_ = 0; // of the last byte taken, in bytes from 1
    std::size_t tokenColumn_ = 0;
    bool inComment_ = false;
    bool afterReturn_ = false;
};

} // namespace

std::vector<Pocket> SpinLog::read(std::istream& in, const std::string& name, const Wheel& wheel)
{
    LogReader reader(name, wheel);
    // A UTF-8 byte order mark, which Windows Notepad may put first, is not
    // part of the text.
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    std::array<char, 1 << 16> chunk;
    for (bool first = true; in.read(chunk.data(), chunk.size()) || in.gcount() > 0; first = false) {
        std::string_view text(chunk.data(), static_cast<std::size_t>(in.gcount()));
        if (first && text.starts_with(byteOrderMark))
            text.remove_prefix(byteOrderMark.size());
        for (char c : text)
            reader.take(c);
    }
    if (in.bad())
        throw systemFailure<ReadFailure>("cannot read " + name);
    return reader.finish();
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

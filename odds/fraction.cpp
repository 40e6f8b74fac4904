// SPDX-License-Identifier: MIT
#include "fraction.h"

#include <limits>
#include <numeric>
#include <stdexcept>

namespace quorvexr::odds {

namespace {

// Does exact arithmetic on 64-bit fractions and prints them as fractions or decimals. The
// constructor reduces and fixes the sign, so the binary operators pass it their raw parts;
// subtraction and division are built on addition and multiplication. The checked helpers keep
// results between -maxPart and maxPart, which leaves out the lowest 64-bit value, so a part can
// change sign without overflow.
constexpr std::int64_t maxPart = std::numeric_limits<std::int64_t>::max();

void overflow() { throw std::overflow_error("an exact figure does not fit in 64 bits; use smaller counts or stakes"); }

std::int64_t checkedMultiply(std::int64_t a, std::int64_t b)
{
    if (a != 0 && b != 0) {
        // Magnitudes are taken in unsigned arithmetic, where negating even the lowest value is
        // defined. The division test then comes before the signed product, whose overflow would be
        // undefined.
        const std::uint64_t ua = a < 0 ? 0 - static_cast<std::uint64_t>(a) : static_cast<std::uint64_t>(a);
        const std::uint64_t ub = b < 0 ? 0 - static_cast<std::uint64_t>(b) : static_cast<std::uint64_t>(b);
        if (ua > static_cast<std::uint64_t>(maxPart) / ub)
            overflow();
    }
    return a * b;
}

std::int64_t checkedAdd(std::int64_t a, std::int64_t b)
{
    // The bound is moved to the side that cannot overflow: a + b > maxPart is asked as a > maxPart
    // - b.
    if ((b > 0 && a > maxPart - b) || (b < 0 && a < -maxPart - b))
        overflow();
    return a + b;
}

} // namespace

Fraction::Fraction(std::int64_t numerator, std::int64_t denominator)
{
    if (denominator == 0)
        throw std::domain_error("a fraction with denominator 0");
    if (numerator == std::numeric_limits<std::int64_t>::min()
        || denominator == std::numeric_limits<std::int64_t>::min())
        overflow();
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    // 6/-4 arrives here as -6/4 and is stored as -3/2. A zero numerator makes the divisor equal to
    // the denominator, so zero is always 0/1 and the member-wise == works.
    const std::int64_t divisor = std::gcd(numerator, denominator);
    numerator_ = numerator / divisor;
    denominator_ = denominator / divisor;
}

// Sums and products cancel common factors first, so that the parts grow only
// as far as the result needs.
Fraction operator+(const Fraction& a, const Fraction& b)
{
    // 1/6 + 1/4 has common 2 and scales 2 and 3, giving (2 + 3)/12 = 5/12.
    const std::int64_t common = std::gcd(a.denominator_, b.denominator_);
    const std::int64_t aScale = b.denominator_ / common;
    const std::int64_t bScale = a.denominator_ / common;
    return {checkedAdd(checkedMultiply(a.numerator_, aScale), checkedMultiply(b.numerator_, bScale)),
            checkedMultiply(a.denominator_, aScale)};
}

Fraction operator-(const Fraction& a, const Fraction& b) { return a + -b; }

Fraction Fraction::operator-() const
{
    Fraction negated = *this;
    negated.numerator_ = -numerator_;
    return negated;
}

Fraction operator*(const Fraction& a, const Fraction& b)
{
    // Each numerator is cancelled against the other's denominator: for 2/3 * 3/4, g1 is 2 and g2
    // is 3, leaving 1/1 * 1/2.
    const std::int64_t g1 = std::gcd(a.numerator_, b.denominator_);
    const std::int64_t g2 = std::gcd(b.numerator_, a.denominator_);
    const std::int64_t n1 = g1 == 0 ? a.numerator_ : a.numerator_ / g1;
    const std::int64_t d2 = g1 == 0 ? b.denominator_ : b.denominator_ / g1;
    const std::int64_t n2 = g2 == 0 ? b.numerator_ : b.numerator_ / g2;
    const std::int64_t d1 = g2 == 0 ? a.denominator_ : a.denominator_ / g2;
    return {checkedMultiply(n1, n2), checkedMultiply(d1, d2)};
}

Fraction operator/(const Fraction& a, const Fraction& b)
{
    if (b.numerator_ == 0)
        throw std::domain_error("division by zero");
    return a * Fraction(b.denominator_, b.numerator_);
}

std::string Fraction::toString() const
{
    if (denominator_ == 1)
        return std::to_string(numerator_);
    return std::to_string(numerator_) + '/' + std::to_string(denominator_);
}

std::string Fraction::toDecimal(int maxPlaces) const
{
    const auto divisor = static_cast<std::uint64_t>(denominator_);
    const std::uint64_t magnitude =
        numerator_ < 0 ? 0 - static_cast<std::uint64_t>(numerator_) : static_cast<std::uint64_t>(numerator_);
    std::uint64_t whole = magnitude / divisor;
    std::uint64_t remainder = magnitude % divisor;
    // remainder + part < 2 * divisor always fits, so adding modulo divisor never overflows.
    const auto addModulo = [divisor](std::uint64_t& sum, std::uint64_t part) {
        const bool wraps = sum >= divisor - part;
        sum = wraps ? sum - (divisor - part) : sum + part;
        return wraps;
    };
    std::string digits;
    // Long division, one digit a turn: ten modular additions form remainder * 10, and the wraps
    // counted are the digit. 1/8 gives 1 with remainder 2, then 2 with remainder 4.
    for (int place = 0; place < maxPlaces && remainder != 0; ++place) {
        std::uint64_t times10 = 0;
        int digit = 0;
        for (int i = 0; i < 10; ++i)
            digit += addModulo(times10, remainder) ? 1 : 0;
        remainder = times10;
        digits += static_cast<char>('0' + digit);
    }
    std::uint64_t doubled = remainder;
    if (remainder != 0 && addModulo(doubled, remainder)) { // the rest is at least one half: round up
        // The carry runs left through nines: 999/1000 at two places turns "99" into "00" and
        // raises whole to 1. 1/8 at two places becomes 0.13.
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9')
            digits[--i] = '0';
        if (i == 0)
            ++whole;
        else
            ++digits[i - 1];
    }
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    std::string text = std::to_string(whole);
    if (!digits.empty())
        text += '.' + digits;
    // A negative value that rounded to nothing prints as "0", not "-0".
    if (numerator_ < 0 && text != "0")
        text.insert(0, 1, '-');
    return text;
}

} // namespace quorvexr::odds

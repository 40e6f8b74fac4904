// SPDX-License-Identifier: MIT
// An exact rational number with 64-bit parts, always in lowest terms with a
// positive denominator. Every operation checks for overflow and throws
// std::overflow_error rather than give a wrong figure.
#pragma once

#include <cstdint>
#include <string>

namespace quorvexr::odds {

class Fraction {
public:
    constexpr Fraction() = default;
    Fraction(std::int64_t numerator, std::int64_t denominator = 1);

    std::int64_t numerator() const { return numerator_; }
    std::int64_t denominator() const { return denominator_; }
    double toDouble() const { return static_cast<double>(numerator_) / static_cast<double>(denominator_); }

    // "n/d", or "n" for a whole number.
    std::string toString() const;
    // The exact decimal when it ends within maxPlaces digits, otherwise the
    // value rounded half away from zero to maxPlaces digits; no trailing zeros.
    std::string toDecimal(int maxPlaces) const;

    friend Fraction operator+(const Fraction& a, const Fraction& b);
    friend Fraction operator-(const Fraction& a, const Fraction& b);
    friend Fraction operator*(const Fraction& a, const Fraction& b);
    friend Fraction operator/(const Fraction& a, const Fraction& b);
    Fraction operator-() const;
    bool operator==(const Fraction&) const = default;

private:
    std::int64_t numerator_ = 0;
    std::int64_t denominator_ = 1;
};

} // namespace quorvexr::odds

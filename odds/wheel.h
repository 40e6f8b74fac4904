// SPDX-License-Identifier: MIT
// The two wheels: European (0-36) and American (0, 00, 1-36). A pocket is
// the number the ball lands in, 0-36, or doubleZero for 00.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvexr::odds {

using Pocket = std::uint8_t;

class Wheel {
public:
    enum class Kind { European, American };
    static constexpr Pocket doubleZero = 37;

    explicit Wheel(Kind kind)
        : kind_(kind)
    {
    }
    // "european" or "american", in any case; nothing for any other name.
    static std::optional<Wheel> named(std::string_view name);

    Kind kind() const { return kind_; }
    const char* name() const { return kind_ == Kind::European ? "european" : "american"; }
    // 37 or 38: the pockets are 0 to pocketCount() - 1.
    int pocketCount() const { return kind_ == Kind::European ? 37 : 38; }

    // The number a player clicks for the pocket: 00 is entered as 0.
    static int entered(Pocket pocket) { return pocket == doubleZero ? 0 : pocket; }
    static bool isZero(Pocket pocket) { return pocket == 0 || pocket == doubleZero; }
    static bool isLow(Pocket pocket) { return pocket >= 1 && pocket <= 18; }
    static bool isHigh(Pocket pocket) { return pocket >= 19 && pocket <= 36; }
    // "0"-"36" or "00", as a spin log writes it.
    static std::string label(Pocket pocket);

private:
    Kind kind_;
};

} // namespace quorvexr::odds

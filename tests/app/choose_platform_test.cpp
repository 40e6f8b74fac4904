// SPDX-License-Identifier: MIT
#include "choose_platform.h"

#include "case_names.h"

#include <QByteArray>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quorvexr {
namespace {

// A variable's value, or nullopt when it is not set at all.
using Value = std::optional<QByteArray>;

Value read(const char* name) { return qEnvironmentVariableIsSet(name) ? Value(qgetenv(name)) : std::nullopt; }

void write(const char* name, const Value& value)
{
    if (value)
        qputenv(name, *value);
    else
        qunsetenv(name);
}

struct Case {
    const char* name;
    Value platform; // QT_QPA_PLATFORM before
    Value display;  // DISPLAY
    Value chosen;   // QT_QPA_PLATFORM after
};

const Case cases[] = {
    {"NothingChosenWithX", std::nullopt, ":0", "xcb;wayland"},
    {"EmptyChoiceWithX", "", ":1", "xcb;wayland"},
    {"WaylandChosenWithX", "wayland", ":0", "wayland"},
    {"OffscreenChosenWithX", "offscreen", ":0", "offscreen"},
    {"NothingChosenWithoutX", std::nullopt, std::nullopt, std::nullopt},
    {"NothingChosenEmptyDisplay", std::nullopt, "", std::nullopt},
    {"EmptyChoiceWithoutX", "", std::nullopt, ""},
    {"WaylandChosenWithoutX", "wayland", std::nullopt, "wayland"},
};

// Every case runs in a Wayland session's environment, where Qt by itself
// would start on Wayland; the variables the test changes are put back after.
class ChoosePlatform : public testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        for (Saved& s : saved_)
            s.value = read(s.name);
        qputenv("WAYLAND_DISPLAY", "wayland-0");
        qputenv("XDG_SESSION_TYPE", "wayland");
    }
    void TearDown() override
    {
        for (const Saved& s : saved_)
            write(s.name, s.value);
    }

private:
    struct Saved {
        const char* name;
        Value value;
    };
    Saved saved_[4] = {{"QT_QPA_PLATFORM", {}}, {"DISPLAY", {}}, {"WAYLAND_DISPLAY", {}}, {"XDG_SESSION_TYPE", {}}};
};

TEST_P(ChoosePlatform, TakesXOnlyWhenNothingIsChosenAndXIsThere)
{
    const Case& c = GetParam();
    write("QT_QPA_PLATFORM", c.platform);
    write("DISPLAY", c.display);
    choosePlatform();
    EXPECT_EQ(read("QT_QPA_PLATFORM"), c.chosen);
    EXPECT_EQ(read("DISPLAY"), c.display) << "the display is left alone";
}

INSTANTIATE_TEST_SUITE_P(Table, ChoosePlatform, testing::ValuesIn(cases), caseName);

} // namespace
} // namespace quorvexr

// SPDX-License-Identifier: MIT
// The message's face as the program finds it, in a probe process of its
// own for each font configuration: a stand-in whose family is "Bodoni MT"
// in a private font folder, the built-in face without it, and either among
// two thousand faces of other families; and the faces that the rest of
// what the process draws falls back to. The font configuration is the
// machine's own with those folders added, as a player's would be.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_names.h"
#include "players_fonts.h"

namespace quorvexr {
namespace {

FaceProbe probe(const std::vector<const char*>& folders, const QString& cacheHome, bool allFonts = false)
{
    QTemporaryDir dir;
    EXPECT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("fonts.conf"));
    writeFile(file, fontsConf(folders));
    return runProbe(file, cacheHome, allFonts);
}

struct FaceCase {
    const char* name;
    std::vector<const char*> folders;
    std::string family;
};

class MessageFace : public ::testing::TestWithParam<FaceCase> { };

// The message is drawn in "Bodoni MT" wherever one is installed, else in the
// built-in face, with the very pixels Qt draws when it lists every font;
// besides it Qt lists the faces the machine's fonts fall back to, the same
// however many other faces are installed; and a text outside the message
// face is drawn wherever the full configuration draws it.
TEST_P(MessageFace, IsBodoniMTWhereInstalledAndFallbackStays)
{
    const FaceCase& c = GetParam();
    QTemporaryDir cacheHome;
    const FaceProbe p = probe(c.folders, cacheHome.path());
    EXPECT_EQ(p.said.at("family"), c.family);
    QTemporaryDir otherCacheHome;
    const FaceProbe machineOnly = probe({}, otherCacheHome.path());
    EXPECT_EQ(others(p.said.at("families")), others(machineOnly.said.at("families"))) << p.said.at("families");
    const FaceProbe everyFont = probe(c.folders, cacheHome.path(), true);
    EXPECT_EQ(everyFont.said.at("family"), c.family);
    EXPECT_GT(others(everyFont.said.at("families")).size(), others(p.said.at("families")).size());
    ASSERT_FALSE(p.box.isNull());
    EXPECT_EQ(p.box, everyFont.box);
    // Cyrillic and Greek at least: the machine has a face for them (fonts-dejavu-core).
    EXPECT_TRUE(everyFont.said.at("drawn").starts_with("yes|yes|")) << everyFont.said.at("drawn");
    EXPECT_EQ(p.said.at("drawn"), everyFont.said.at("drawn"));
    // The faces are copied out of fontconfig's cache files, which the
    // search for them reads nearly whole: none stays mapped.
    EXPECT_EQ(p.said.at("mapped"), "0");

    // A second start reads the faces the first one kept, to the same effect.
    const FaceProbe again = probe(c.folders, cacheHome.path());
    EXPECT_EQ(again.said, p.said);
    EXPECT_EQ(again.box, p.box);
}

const FaceCase faceCases[] = {
    {"StandIn", {"bodoni-mt"}, "Bodoni MT"},
    {"BuiltIn", {}, "Bodoni Moda"},
    {"StandInAmongThousands", {"bodoni-mt", "others"}, "Bodoni MT"},
    {"BuiltInAmongThousands", {"others"}, "Bodoni Moda"},
};

INSTANTIATE_TEST_SUITE_P(Table, MessageFace, ::testing::ValuesIn(faceCases), caseName);

} // namespace
} // namespace quorvexr

// SPDX-License-Identifier: MIT
// The message's face as the program finds it, in a probe process of its
// own for each font configuration: a stand-in whose family is "Bodoni MT"
// in a private font folder, the built-in face without it, and either among
// two thousand faces of other families; and the faces that the rest of
// what the process draws falls back to. The font configuration is the
// machine's own with those folders added, as a player's would be.
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_names.h"
#include "face_probe.h"

namespace quorvexr {
namespace {

using testing_support::FaceProbe;

// The machine's configuration with `folders` of the test faces added; the
// faces' caches go to a folder of the build, made once.
FaceProbe probe(const std::vector<const char*>& folders, bool allFonts = false)
{
    QTemporaryDir dir;
    EXPECT_TRUE(dir.isValid());
    const QString faces = QStringLiteral(QUORVEXR_TEST_FACES_DIR);
    QString config = QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig>\n  <cachedir>%1/cache</cachedir>\n"
                                    "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n")
                         .arg(faces);
    for (const char* folder : folders)
        config += QStringLiteral("  <dir>%1/%2</dir>\n").arg(faces, QLatin1String(folder));
    config += QStringLiteral("</fontconfig>\n");
    QFile file(dir.filePath(QStringLiteral("fonts.conf")));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(config.toUtf8());
    file.close();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FONTCONFIG_FILE"), file.fileName());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return testing_support::runFaceProbe(QStringLiteral(QUORVEXR_MESSAGE_FACE_PROBE), environment,
                                         allFonts ? QStringList{QStringLiteral("--all-fonts")} : QStringList{});
}

struct FaceCase {
    const char* name;
    std::vector<const char*> folders;
    std::string family;
};

class MessageFace : public ::testing::TestWithParam<FaceCase> { };

// The families that are neither a face of the message nor one of Qt's own
// generic names.
QStringList others(const std::string& families)
{
    QStringList found = QString::fromStdString(families).split(u'|');
    for (const char* known : {"Bodoni MT", "Bodoni Moda", "Serif", "Sans Serif", "Monospace"})
        found.removeAll(QLatin1String(known));
    return found;
}

// The message is drawn in "Bodoni MT" wherever one is installed, else in the
// built-in face, with the very pixels Qt draws when it lists every font;
// besides it Qt lists the faces the machine's fonts fall back to, the same
// however many other faces are installed; and a text outside the message
// face is drawn wherever the full configuration draws it.
TEST_P(MessageFace, IsBodoniMTWhereInstalledAndFallbackStays)
{
    const FaceCase& c = GetParam();
    const FaceProbe p = probe(c.folders);
    EXPECT_EQ(p.said.at("family"), c.family);
    const FaceProbe machineOnly = probe({});
    EXPECT_EQ(others(p.said.at("families")), others(machineOnly.said.at("families"))) << p.said.at("families");
    const FaceProbe everyFont = probe(c.folders, true);
    EXPECT_EQ(everyFont.said.at("family"), c.family);
    EXPECT_GT(others(everyFont.said.at("families")).size(), others(p.said.at("families")).size());
    ASSERT_FALSE(p.box.isNull());
    EXPECT_EQ(p.box, everyFont.box);
    // Cyrillic and Greek at least: the machine has a face for them (fonts-dejavu-core).
    EXPECT_TRUE(everyFont.said.at("drawn").starts_with("yes|yes|")) << everyFont.said.at("drawn");
    EXPECT_EQ(p.said.at("drawn"), everyFont.said.at("drawn"));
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

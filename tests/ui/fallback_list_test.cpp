// SPDX-License-Identifier: MIT
// The list of fallback faces that a start keeps for the next ones: read
// while what it depends on stays the same, made again when anything
// changed, and never trusted, followed or written through whatever lies at
// its place. Each start is the message face probe's, under a player's
// machine in a folder of its own.
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "case_names.h"
#include "fallback_faces_cache.h"
#include "players_fonts.h"

namespace quorvexr {
namespace {

// A list without its last line, the one that proves it whole.
QByteArray withoutLastLine(QByteArray text)
{
    text.chop(1);
    text.truncate(text.lastIndexOf('\n') + 1);
    return text;
}

// `body` as the program seals a list it writes.
QByteArray sealed(const QByteArray& body)
{
    return QByteArray::fromStdString(FallbackFacesCache::sealed(body.toStdString()));
}

struct ListCase {
    const char* name;
    std::function<void(const PlayersFonts&)> change;
    QStringList environment; // of the start after the change
    bool kept;               // whether that start still reads the list
    QStringList before = {}; // the environment of the start that makes the list
};

class FallbackList : public ::testing::TestWithParam<ListCase> { };

// The list of faces one start keeps is read by the next one as long as
// nothing it depends on changed, and made anew when anything did. To tell
// the two apart, the list is cut to its first face before the change: a
// start that reads it lists fewer families than one that makes it.
TEST_P(FallbackList, IsReadUntilWhatItDependsOnChanges)
{
    const ListCase& c = GetParam();
    const PlayersFonts fonts;
    runProbe(fonts.conf(), fonts.cacheHome(), false, c.before);
    QByteArray text = withoutLastLine(readFile(fonts.list()));
    const qsizetype secondFace = text.indexOf("\nface\t", text.indexOf("\nface\t") + 1);
    ASSERT_GT(secondFace, 0) << text.toStdString();
    text.truncate(secondFace + 1);
    writeFile(fonts.list(), sealed(text));

    c.change(fonts);
    const FaceProbe after = runProbe(fonts.conf(), fonts.cacheHome(), false, c.environment);
    QTemporaryDir freshCacheHome;
    const FaceProbe made = runProbe(fonts.conf(), freshCacheHome.path(), false, c.environment);
    if (c.kept) {
        EXPECT_LT(others(after.said.at("families")).size(), others(made.said.at("families")).size());
    } else {
        EXPECT_EQ(after.said, made.said);
        EXPECT_EQ(readFile(fonts.list()), readFile(freshCacheHome.path() + QStringLiteral("/quorvexr/fallback-faces")));
    }
}

const ListCase listCases[] = {
    {"NothingChanged", [](const PlayersFonts&) {}, {}, true},
    {"FaceAdded",
     [](const PlayersFonts& f) {
         QFile::copy(f.path(QStringLiteral("folder/sub/BodoniMT-Bold.ttf")), f.path(QStringLiteral("folder/added.ttf")));
     },
     {}, false},
    {"FaceAddedToTheSubfolder",
     [](const PlayersFonts& f) {
         QFile::copy(f.path(QStringLiteral("folder/sub/BodoniMT-Bold.ttf")), f.path(QStringLiteral("folder/sub/added.ttf")));
     },
     {}, false},
    {"FaceAddedToAnEmptySubfolder",
     [](const PlayersFonts& f) {
         QFile::copy(f.path(QStringLiteral("folder/sub/BodoniMT-Bold.ttf")), f.path(QStringLiteral("folder/empty/added.ttf")));
     },
     {}, false},
    {"FaceRemoved", [](const PlayersFonts& f) { QFile::remove(f.path(QStringLiteral("folder/sub/BodoniMT-Bold.ttf"))); },
     {}, false},
    {"ConfigurationWrittenAgain", [](const PlayersFonts& f) { f.writeConfAgain(); }, {}, false},
    {"RulesAddedToTheirFolder",
     [](const PlayersFonts& f) { writeFile(f.path(QStringLiteral("conf.d/50-more.conf")), emptyRules); }, {}, false},
    {"IncludedFileMade", [](const PlayersFonts& f) { writeFile(f.path(QStringLiteral("extra.conf")), emptyRules); }, {},
     false},
    {"OtherLanguage", [](const PlayersFonts&) {}, {QStringLiteral("FC_LANG=ru")}, false},
    // The sort weighs every language of the list, not only the first.
    {"SameLanguages", [](const PlayersFonts&) {}, {QStringLiteral("FC_LANG=zh-tw:ja")}, true,
     {QStringLiteral("FC_LANG=zh-tw:ja")}},
    {"OtherSecondLanguage", [](const PlayersFonts&) {}, {QStringLiteral("FC_LANG=zh-tw:ar")}, false,
     {QStringLiteral("FC_LANG=zh-tw:ja")}},
    {"ListCutShort",
     [](const PlayersFonts& f) {
         QByteArray text = readFile(f.list());
         writeFile(f.list(), withoutLastLine(text));
     },
     {}, false},
};

INSTANTIATE_TEST_SUITE_P(Table, FallbackList, ::testing::ValuesIn(listCases), caseName);

// Where the list cannot be kept, the start is the same, and nothing is
// left behind: not where the cache folder is a file, nor on a full disk
// (a small one mounted there in a mount namespace of the probe's own).
TEST(FallbackListNotKept, TheStartIsTheSameAndNoFileIsLeft)
{
    const PlayersFonts fonts;
    const FaceProbe made = runProbe(fonts.conf(), fonts.cacheHome());

    writeFile(fonts.path(QStringLiteral("file")), "not a folder");
    const FaceProbe cacheHomeAFile = runProbe(fonts.conf(), fonts.path(QStringLiteral("file")));
    EXPECT_EQ(cacheHomeAFile.said, made.said);

    if (geteuid() != 0)
        GTEST_SKIP() << "needs root, to mount a small disk in a mount namespace of its own";
    const QString full = fonts.path(QStringLiteral("full"));
    ASSERT_TRUE(QDir().mkpath(full));
    // Two pages, both taken by the filler: the list's folder can be made,
    // the list cannot be written.
    const QString script = QStringLiteral(
        "mount --make-rprivate \"$(findmnt --noheadings --output TARGET --target \"$XDG_CACHE_HOME\")\" || exit 99\n"
        "mount -t tmpfs -o size=8k tmpfs \"$XDG_CACHE_HOME\" || exit 99\n"
        "head -c 8192 /dev/zero > \"$XDG_CACHE_HOME/filler\" 2>/dev/null\n"
        "\"$@\" || exit $?\n"
        "echo \"left [$(cd \"$XDG_CACHE_HOME\" && ls -A quorvexr 2>/dev/null)]\"\n");
    const FaceProbe fullDisk =
        runProbe(fonts.conf(), full, false, {},
                 {QStringLiteral("unshare"), QStringLiteral("--mount"), QStringLiteral("--propagation"),
                  QStringLiteral("unchanged"), QStringLiteral("sh"), QStringLiteral("-c"), script, QStringLiteral("sh")});
    ASSERT_EQ(fullDisk.said.count("left"), 1u);
    EXPECT_EQ(fullDisk.said.at("left"), "[]");
    std::map<std::string, std::string> said = fullDisk.said;
    said.erase("left");
    EXPECT_EQ(said, made.said);
}

} // namespace
} // namespace quorvexr

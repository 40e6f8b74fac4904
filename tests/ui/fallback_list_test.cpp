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
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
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
    {"OtherDesktop", [](const PlayersFonts&) {}, {QStringLiteral("XDG_CURRENT_DESKTOP=KDE")}, false},
    {"ListCutShort",
     [](const PlayersFonts& f) {
         QByteArray text = readFile(f.list());
         writeFile(f.list(), withoutLastLine(text));
     },
     {}, false},
};

INSTANTIATE_TEST_SUITE_P(Table, FallbackList, ::testing::ValuesIn(listCases), caseName);

// Everything under `root` but `skipped`, as lstat sees each entry (kind,
// device, times, a link's target) with a regular file's bytes: equal
// before and after a start where the start changed nothing there.
std::map<std::string, std::string> tree(const QString& root, const QStringList& skipped)
{
    std::map<std::string, std::string> found;
    QDirIterator entries(QDir::cleanPath(root), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        if (std::any_of(skipped.begin(), skipped.end(),
                        [&](const QString& s) { return path == s || path.startsWith(s + u'/'); }))
            continue;
        struct stat st {};
        lstat(QFile::encodeName(path).constData(), &st);
        QString what = QStringLiteral("%1 %2 %3.%4").arg(st.st_mode, 0, 8).arg(st.st_rdev).arg(st.st_mtim.tv_sec).arg(
            st.st_mtim.tv_nsec);
        if (S_ISLNK(st.st_mode))
            what += QStringLiteral(" -> ") + QFile::symLinkTarget(path);
        else if (S_ISREG(st.st_mode))
            what += QStringLiteral(" ") + QString::fromLatin1(QCryptographicHash::hash(readFile(path), QCryptographicHash::Sha256).toHex());
        found[path.toStdString()] = what.toStdString();
    }
    return found;
}

// The permission bits of `path`.
unsigned permissions(const QString& path)
{
    struct stat st {};
    return lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : ~0u;
}

// What a start with no list says and draws, and the list it leaves.
struct StartWithoutList {
    FaceProbe probe;
    QByteArray list;
};

StartWithoutList startWithoutList(const PlayersFonts& fonts)
{
    QTemporaryDir cacheHome;
    StartWithoutList start{runProbe(fonts.conf(), cacheHome.path()), {}};
    start.list = readFile(cacheHome.filePath(QStringLiteral("quorvexr/fallback-faces")));
    EXPECT_TRUE(start.list.endsWith('\n')) << "no list made";
    return start;
}

// A start says and draws what `without` did; where `madeAgain`, it leaves
// the whole list at the place, as a file of its own, and nothing else in
// the list's folder.
void expectStartAsWithoutList(const PlayersFonts& fonts, const StartWithoutList& without, bool madeAgain,
                              const QStringList& wrapper = {})
{
    const FaceProbe start = runProbe(fonts.conf(), fonts.cacheHome(), false, {}, wrapper);
    EXPECT_EQ(start.said, without.probe.said);
    EXPECT_EQ(start.box, without.probe.box);
    if (madeAgain) {
        // Read only once it is a file: a FIFO left there would block the test.
        const QFileInfo place(fonts.list());
        ASSERT_TRUE(place.isFile() && !place.isSymLink()) << "no file of the program's own at the list's place";
        EXPECT_EQ(readFile(fonts.list()), without.list);
        EXPECT_EQ(QDir(QFileInfo(fonts.list()).path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("fallback-faces")});
    }
}

// The list's folder made read-only for the start: for root, which writes
// past permissions, by a read-only mount in a mount namespace of its own.
QStringList readOnlyFolder(const PlayersFonts& fonts)
{
    const QString folder = QFileInfo(fonts.list()).path();
    EXPECT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    if (geteuid() != 0)
        return {};
    return {QStringLiteral("unshare"), QStringLiteral("--mount"), QStringLiteral("--propagation"),
            QStringLiteral("unchanged"), QStringLiteral("sh"), QStringLiteral("-c"),
            QStringLiteral("mount --make-rprivate \"$(findmnt --noheadings --output TARGET --target \"$0\")\" || exit 99\n"
                           "mount --bind -o ro \"$0\" \"$0\" || exit 99\n"
                           "exec \"$@\"\n"),
            folder};
}

struct PlaceCase {
    const char* name;
    // Lays something at the list's place, its folder made; `list` is a whole one.
    std::function<void(const PlayersFonts&, const QByteArray& list)> lay;
    bool madeAgain;              // whether the start can put a whole list there
    bool readOnly = false;       // the list's folder read-only for the start
};

class AtTheListsPlace : public ::testing::TestWithParam<PlaceCase> { };

// Whatever lies at the list's place, a start finishes, says and draws
// what a start with no list does, changes nothing outside the list's
// folder, and puts a whole list there where it can.
TEST_P(AtTheListsPlace, TheStartIsAsWithoutAList)
{
    const PlaceCase& c = GetParam();
    const PlayersFonts fonts;
    const StartWithoutList without = startWithoutList(fonts);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(fonts.list()).path()));
    c.lay(fonts, without.list);
    const QString listFolder = QFileInfo(fonts.list()).path();
    // fc-cache: fontconfig's own caches of the player's fonts.
    QStringList skipped{fonts.path(QStringLiteral("fc-cache"))};
    if (!c.readOnly)
        skipped << listFolder;
    const QStringList wrapper = c.readOnly ? readOnlyFolder(fonts) : QStringList{};
    const std::map<std::string, std::string> before = tree(fonts.path(QStringLiteral(".")), skipped);
    ASSERT_FALSE(before.empty());
    expectStartAsWithoutList(fonts, without, c.madeAgain, wrapper);
    EXPECT_EQ(tree(fonts.path(QStringLiteral(".")), skipped), before);
    QFile::setPermissions(listFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// `list` with its text changed by `change`, sealed again, as a list the
// program could have written.
void layResealed(const PlayersFonts& fonts, const QByteArray& list, const std::function<void(QByteArray&)>& change)
{
    QByteArray body = withoutLastLine(list);
    change(body);
    writeFile(fonts.list(), sealed(body));
}

QByteArray firstFaceLine(const QByteArray& list)
{
    const qsizetype start = list.indexOf("\nface\t") + 1;
    return list.mid(start, list.indexOf('\n', start) + 1 - start);
}

const PlaceCase placeCases[] = {
    {"Fifo", [](const PlayersFonts& f, const QByteArray&) { ASSERT_EQ(mkfifo(QFile::encodeName(f.list()), 0600), 0); },
     true},
    // A device that reads as empty, so that a start which follows the link
    // cannot run away with the machine's memory; it needs root to be made.
    {"LinkToADevice",
     [](const PlayersFonts& f, const QByteArray&) {
         if (geteuid() != 0)
             GTEST_SKIP() << "needs root, to make a device";
         const QString device = f.path(QStringLiteral("device"));
         ASSERT_EQ(mknod(QFile::encodeName(device), S_IFCHR | 0600, makedev(1, 3)), 0);
         ASSERT_TRUE(QFile::link(device, f.list()));
     },
     true},
    {"LinkToAFileElsewhere",
     [](const PlayersFonts& f, const QByteArray&) {
         writeFile(f.path(QStringLiteral("notes.txt")), "the player's own\n");
         ASSERT_TRUE(QFile::link(f.path(QStringLiteral("notes.txt")), f.list()));
     },
     true},
    {"DanglingLink",
     [](const PlayersFonts& f, const QByteArray&) { ASSERT_TRUE(QFile::link(f.path(QStringLiteral("nothing")), f.list())); },
     true},
    {"Folder", [](const PlayersFonts& f, const QByteArray&) { ASSERT_TRUE(QDir().mkpath(f.list())); }, false},
    {"RandomBytes",
     [](const PlayersFonts& f, const QByteArray&) {
         QByteArray bytes(64 << 20, '\0');
         QRandomGenerator(1).fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
         writeFile(f.list(), bytes);
     },
     true},
    // A list that lost its last faces but kept its last line.
    {"FacesMissing",
     [](const PlayersFonts& f, const QByteArray& list) {
         const qsizetype last = withoutLastLine(list).size();
         const qsizetype secondFace = list.indexOf("\nface\t", list.indexOf("\nface\t") + 1) + 1;
         writeFile(f.list(), list.left(secondFace) + list.mid(last));
     },
     true},
    {"FaceLineAltered",
     [](const PlayersFonts& f, const QByteArray& list) {
         QByteArray altered = list;
         const qsizetype line = altered.indexOf("\nface\t") + 1;
         const qsizetype field = altered.indexOf('\t', altered.indexOf('\t', line) + 1) + 1;
         altered[field] = altered[field] == '0' ? '1' : '0'; // the face's index in its file
         writeFile(f.list(), altered);
     },
     true},
    // Two faces in each other's place: every line still names a face its
    // folder holds, and only the checksum tells.
    {"FaceLinesSwapped",
     [](const PlayersFonts& f, const QByteArray& list) {
         const QByteArray first = firstFaceLine(list);
         const qsizetype at = list.indexOf(first);
         const qsizetype secondEnd = list.indexOf('\n', at + first.size()) + 1;
         const QByteArray second = list.mid(at + first.size(), secondEnd - at - first.size());
         ASSERT_TRUE(second.startsWith("face\t"));
         writeFile(f.list(), list.left(at) + second + first + list.mid(secondEnd));
     },
     true},
    {"FaceLineRepeated",
     [](const PlayersFonts& f, const QByteArray& list) {
         QByteArray repeated = list;
         repeated.insert(repeated.indexOf("\nface\t") + 1, firstFaceLine(list));
         writeFile(f.list(), repeated);
     },
     true},
    // The last line says one face more than the list holds.
    {"FaceCountAltered",
     [](const PlayersFonts& f, const QByteArray& list) {
         const QByteArray body = withoutLastLine(list);
         QList<QByteArray> last = list.mid(body.size()).split('\t');
         ASSERT_EQ(last.size(), 3);
         last[1] = QByteArray::number(last[1].toInt() + 1);
         writeFile(f.list(), body + last.join('\t'));
     },
     true},
    {"OtherFontconfigVersion",
     [](const PlayersFonts& f, const QByteArray& list) {
         layResealed(f, list, [](QByteArray& body) {
             const qsizetype start = body.indexOf("\nfontconfig\t") + 12;
             body.replace(start, body.indexOf('\n', start) - start, "21300");
         });
     },
     true},
    {"ReadOnlyFolder",
     [](const PlayersFonts& f, const QByteArray& list) { writeFile(f.list(), withoutLastLine(list)); }, false, true},
};

INSTANTIATE_TEST_SUITE_P(Table, AtTheListsPlace, ::testing::ValuesIn(placeCases), caseName);

// A real list cut at every line's end, a byte before and after each, and
// at fifty other places: each start is as without a list, and leaves the
// whole list.
TEST(FallbackListCut, AnywhereIsAsWithoutAList)
{
    const PlayersFonts fonts;
    const StartWithoutList without = startWithoutList(fonts);
    std::set<qsizetype> cuts;
    for (qsizetype end = without.list.indexOf('\n'); end >= 0; end = without.list.indexOf('\n', end + 1)) {
        for (const qsizetype cut : {end, end + 1, end + 2})
            cuts.insert(cut);
    }
    std::mt19937 random(45);
    std::uniform_int_distribution<qsizetype> anywhere(1, without.list.size() - 1);
    for (int i = 0; i < 50; ++i)
        cuts.insert(anywhere(random));
    cuts.erase(without.list.size());
    cuts.erase(without.list.size() + 1);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(fonts.list()).path()));
    for (const qsizetype cut : cuts) {
        SCOPED_TRACE("cut at " + std::to_string(cut) + " of " + std::to_string(without.list.size()));
        writeFile(fonts.list(), without.list.left(cut));
        expectStartAsWithoutList(fonts, without, true);
        if (testing::Test::HasFailure())
            break;
    }
}

// Two starts at once into one empty cache folder, fifty times: both are
// as without a list, and the list left is whole, with the folders made
// for the user alone.
TEST(FallbackListTwoStartsAtOnce, BothDrawAndOneWholeListIsLeft)
{
    const PlayersFonts fonts;
    const StartWithoutList without = startWithoutList(fonts);
    for (int round = 0; round < 50 && !testing::Test::HasFailure(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        QDir(fonts.cacheHome()).removeRecursively();
        const std::unique_ptr<RunningFaceProbe> first = startProbe(fonts.conf(), fonts.cacheHome());
        const std::unique_ptr<RunningFaceProbe> second = startProbe(fonts.conf(), fonts.cacheHome());
        for (const FaceProbe& start : {first->finish(), second->finish()}) {
            EXPECT_EQ(start.said, without.probe.said);
            EXPECT_EQ(start.box, without.probe.box);
        }
        EXPECT_EQ(readFile(fonts.list()), without.list);
        EXPECT_EQ(QDir(QFileInfo(fonts.list()).path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  QStringList{QStringLiteral("fallback-faces")});
        // Both folders made by the program, each for its owner alone.
        for (const QString& path : {fonts.cacheHome(), QFileInfo(fonts.list()).path(), fonts.list()})
            EXPECT_EQ(permissions(path), path == fonts.list() ? 0600 : 0700) << path.toStdString();
    }
}

// A relative XDG_CACHE_HOME counts as unset, by the XDG base directory
// rules: the list goes to $HOME/.cache, and nothing into the folder the
// program was started in.
TEST(FallbackListCacheHome, RelativeIsIgnored)
{
    const PlayersFonts fonts;
    const StartWithoutList without = startWithoutList(fonts);
    const QString started = fonts.path(QStringLiteral("started-here"));
    const QString home = fonts.path(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(started) && QDir().mkpath(home));
    const FaceProbe start = runProbe(fonts.conf(), QStringLiteral("relative-cache"), false,
                                     {QStringLiteral("HOME=") + home},
                                     {QStringLiteral("env"), QStringLiteral("-C"), started});
    EXPECT_EQ(start.said, without.probe.said);
    EXPECT_EQ(QDir(started).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot), QStringList{});
    EXPECT_TRUE(QFileInfo::exists(home + QStringLiteral("/.cache/quorvexr/fallback-faces")));
}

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

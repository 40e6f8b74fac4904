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

#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "case_names.h"
#include "face_probe.h"

namespace quorvexr {
namespace {

using testing_support::FaceProbe;

// Writes `text` to `path`, whole.
void writeFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(text), text.size());
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The probe under a font configuration, with `cacheHome` as the place
// where the program keeps what it learns of the fonts.
FaceProbe runProbe(const QString& fontsConf, const QString& cacheHome, bool allFonts = false,
                   const QStringList& extraEnvironment = {}, const QStringList& wrapper = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FONTCONFIG_FILE"), fontsConf);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), cacheHome);
    for (const QString& variable : extraEnvironment)
        environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    return testing_support::runFaceProbe(QStringLiteral(QUORVEXR_MESSAGE_FACE_PROBE), environment,
                                         allFonts ? QStringList{QStringLiteral("--all-fonts")} : QStringList{},
                                         wrapper);
}

const QString testFaces = QStringLiteral(QUORVEXR_TEST_FACES_DIR);

// The machine's configuration with `folders` of the test faces added, and
// `more` before its end; the faces' caches go to `caches`, by default a
// folder of the build, made once.
QByteArray fontsConf(const std::vector<const char*>& folders, const QString& more = {},
                     const QString& caches = testFaces + QStringLiteral("/cache"))
{
    const QString faces = testFaces;
    QString config = QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig>\n  <cachedir>%1</cachedir>\n"
                                    "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n")
                         .arg(caches);
    for (const char* folder : folders)
        config += QStringLiteral("  <dir>%1/%2</dir>\n").arg(faces, QLatin1String(folder));
    config += more + QStringLiteral("</fontconfig>\n");
    return config.toUtf8();
}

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

// A player's machine in a folder of its own: the machine's configuration
// with a font folder holding a subfolder with the Bodoni MT stand-in and
// an empty one, a folder of rules, and a file of rules not there yet.
class PlayersFonts {
public:
    PlayersFonts()
    {
        EXPECT_TRUE(root_.isValid());
        const QDir root(root_.path());
        EXPECT_TRUE(root.mkpath(QStringLiteral("folder/sub")) && root.mkpath(QStringLiteral("folder/empty")) &&
                    root.mkpath(QStringLiteral("conf.d")));
        EXPECT_TRUE(QFile::copy(testFaces + QStringLiteral("/bodoni-mt/BodoniMT-Bold.ttf"),
                                path(QStringLiteral("folder/sub/BodoniMT-Bold.ttf"))));
        writeFile(conf(), conf_);
    }

    QString path(const QString& name) const { return QDir(root_.path()).filePath(name); }
    QString conf() const { return path(QStringLiteral("fonts.conf")); }
    QString cacheHome() const { return path(QStringLiteral("cache")); }
    QString list() const { return cacheHome() + QStringLiteral("/quorvexr/fallback-faces"); }
    void writeConfAgain() const { writeFile(conf(), conf_); }

private:
    QTemporaryDir root_;
    const QByteArray conf_ = fontsConf({},
                                       QStringLiteral("  <dir>%1</dir>\n"
                                                      "  <include ignore_missing=\"yes\">%2</include>\n"
                                                      "  <include ignore_missing=\"yes\">%3</include>\n")
                                           .arg(path(QStringLiteral("folder")), path(QStringLiteral("conf.d")),
                                                path(QStringLiteral("extra.conf"))),
                                       path(QStringLiteral("fc-cache")));
};

const QByteArray emptyRules = "<?xml version=\"1.0\"?>\n<fontconfig/>\n";

struct ListCase {
    const char* name;
    std::function<void(const PlayersFonts&)> change;
    QStringList environment; // of the start after the change
    bool kept;               // whether that start still reads the list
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
    runProbe(fonts.conf(), fonts.cacheHome());
    QByteArray text = readFile(fonts.list());
    const qsizetype secondFace = text.indexOf("\nface\t", text.indexOf("\nface\t") + 1);
    ASSERT_GT(secondFace, 0) << text.toStdString();
    text.remove(secondFace, text.indexOf("\nend\n") - secondFace);
    writeFile(fonts.list(), text);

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
    {"ListCutShort",
     [](const PlayersFonts& f) {
         QByteArray text = readFile(f.list());
         text.chop(QByteArray("end\n").size());
         writeFile(f.list(), text);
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

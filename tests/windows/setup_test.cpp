// SPDX-License-Identifier: MIT
// End-to-end test of the Windows setup as a player runs it: the setup that
// tools/windows/package.sh makes beside the zip, run silently under Wine in
// a fresh Wine prefix (wine-run.sh keeps winemenubuilder off, so that no
// shortcut reaches this machine's own desktop or menu). What it installed is
// read back from Windows: the files, the Start menu shortcut (wintool) and
// the "Apps & features" entry (reg). The installed program plays a round.
// The same setup run again replaces the install in place, and run with /D=
// moves it; the entry's quiet uninstall then removes it all. Nothing may be
// written for all users, which is what shows that no administrator rights
// are needed. All of it runs again for a user whose name is not ASCII, so
// that every per-user path is not. The winget manifest beside the setup must
// name what the setup really writes. While the installed program runs, a
// silent setup and a silent uninstall must change nothing and end with the
// exit code that the manifest calls packageInUse. The setup that
// tests/windows/signing_test.sh signed with a throwaway certificate must
// write an uninstaller signed by it.
//
// Usage: wine_setup_tests WINDOWS_BUILD_DIR
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "case_names.h"
#include "processes.h"
#include "screen_regions.h"
#include "windows_round.h"
#include "wine_prefix.h"
#include "wine_test_main.h"
#include "wintool_client.h"
#include "x_session.h"

namespace {

using namespace std::chrono_literals;
using namespace quorvexr::e2e;
using quorvexr::PrintTo; // prints a table case by its name

QString windowsBuild;

QString windowsFile(const QString& relative) { return QDir(windowsBuild).filePath(relative); }

const QString uninstallKeys =
    QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall");
const QString entryKey = uninstallKeys + QStringLiteral("\\quorvexr");

// A file's SHA-256, in hexadecimal; that of nothing where it cannot be read.
QByteArray sha256Of(const QString& path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (file.open(QIODevice::ReadOnly))
        hash.addData(&file);
    return hash.result().toHex();
}

// The files under a folder, by their paths relative to it, with their
// SHA-256 and, where asked, their time of last change.
std::map<QString, QString> filesUnder(const QString& folder, bool withTimes = false)
{
    std::map<QString, QString> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QByteArray state = sha256Of(path);
        if (withTimes)
            state += ' ' + QByteArray::number(it.fileInfo().lastModified().toMSecsSinceEpoch());
        files[QDir(folder).relativeFilePath(path)] = QString::fromLatin1(state);
    }
    return files;
}

// Everything under a folder whose name mentions quorvexr.
QStringList oursUnder(const QString& folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (it.fileName().contains(QStringLiteral("quorvexr"), Qt::CaseInsensitive))
            found << QDir(folder).relativeFilePath(path);
    }
    return found;
}

struct RegValue {
    QString type;
    QString data;
    bool operator==(const RegValue&) const = default;
};
using RegKeys = std::map<QString, std::map<QString, RegValue>>;

// What `reg export` writes (UTF-16, so that paths outside ASCII survive,
// which reg query's console code page would not): each key's path in
// brackets on a line of its own, then its values as "NAME"="TEXT" (REG_SZ,
// with \\ and \" escaped) or "NAME"=dword:HEX (REG_DWORD, kept as 0xHEX).
RegKeys parseRegExport(const QString& text)
{
    static const QRegularExpression textValue(QStringLiteral(R"re(^"((?:[^"\\]|\\.)*)"="((?:[^"\\]|\\.)*)"$)re"));
    static const QRegularExpression dwordValue(QStringLiteral(R"re(^"((?:[^"\\]|\\.)*)"=dword:([0-9a-fA-F]{8})$)re"));
    static const QRegularExpression escaped(QStringLiteral(R"re(\\(.))re"));
    const auto unescape = [](QString value) { return value.replace(escaped, QStringLiteral("\\1")); };
    RegKeys keys;
    QString key;
    for (const QString& line : text.split(u'\n')) {
        const QString entry = line.trimmed();
        if (entry.startsWith(u'[') && entry.endsWith(u']'))
            key = entry.mid(1, entry.size() - 2);
        else if (const QRegularExpressionMatch m = textValue.match(entry); m.hasMatch() && !key.isEmpty())
            keys[key][unescape(m.captured(1))] = {QStringLiteral("REG_SZ"), unescape(m.captured(2))};
        else if (const QRegularExpressionMatch m = dwordValue.match(entry); m.hasMatch() && !key.isEmpty())
            keys[key][unescape(m.captured(1))] = {QStringLiteral("REG_DWORD"), QStringLiteral("0x") + m.captured(2)};
    }
    return keys;
}

// The "Key: value" lines of a winget manifest, list items' too, by key.
std::multimap<QString, QString> manifestValues(const QString& file)
{
    std::multimap<QString, QString> values;
    QFile manifest(file);
    if (!manifest.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no winget manifest " << file.toStdString();
        return values;
    }
    static const QRegularExpression keyValue(QStringLiteral("^\\s*(?:- )?([A-Za-z0-9]+): (.+)$"));
    for (const QString& line : QString::fromUtf8(manifest.readAll()).split(u'\n'))
        if (const QRegularExpressionMatch m = keyValue.match(line); m.hasMatch()) {
            QString value = m.captured(2).trimmed();
            if (value.size() >= 2 && value.startsWith(u'\'') && value.endsWith(u'\''))
                value = value.mid(1, value.size() - 2);
            values.emplace(m.captured(1), value);
        }
    return values;
}

// Every value a manifest gives `key`.
QStringList all(const std::multimap<QString, QString>& values, const QString& key)
{
    QStringList found;
    for (auto [it, end] = values.equal_range(key); it != end; ++it)
        found << it->second;
    return found;
}

// The exit code of a silent setup or uninstaller that finds quorvexr running,
// as the README documents it.
constexpr int exitWhileRunning = 32;

class Setup : public ::testing::Test {
protected:
    // The Windows user of the prefix; empty: this machine's.
    virtual QString userName() const { return {}; }

    QString setup = windowsFile(QStringLiteral("quorvexr-" QUORVEXR_VERSION "-win64-setup.exe"));
    QString zip = windowsFile(QStringLiteral("quorvexr-" QUORVEXR_VERSION "-win64.zip"));
    QTemporaryDir dir{windowsFile(QStringLiteral("wine-setup-XXXXXX"))};
    std::optional<WinePrefix> wine;
    std::map<QString, QString> folders;
    std::map<QString, QString> zipFiles;

    void SetUp() override
    {
        for (const QString& file :
             {setup, zip, windowsFile(QStringLiteral("wine-run.sh")), windowsFile(QStringLiteral("wintool.exe"))})
            ASSERT_TRUE(QFileInfo::exists(file))
                << file.toStdString() << " is missing: run tools/windows/package.sh first";
        ASSERT_TRUE(dir.isValid());
        const QString unpacked = dir.filePath(QStringLiteral("zip"));
        const ToolResult unzip =
            runTool(QStringLiteral("unzip"), {QStringLiteral("-q"), zip, QStringLiteral("-d"), unpacked},
                    baseEnvironment(), 60000);
        ASSERT_TRUE(unzip.succeeded()) << "unzip failed: " << unzip.err.toStdString();
        zipFiles = filesUnder(unpacked + QStringLiteral("/quorvexr-" QUORVEXR_VERSION "-win64"));
        // A prefix that no earlier run has touched, made on its first use.
        wine.emplace(windowsBuild, dir.filePath(QStringLiteral("prefix")), userName());
        folders = shellFolders(*wine);
    }

    void TearDown() override
    {
        if (wine)
            wine->stop();
    }

    QString unixPath(const QString& windowsPath) const { return wine->unixPath(windowsPath); }
    // The mutex that quorvexr and quorvexr-odds hold while they run exists,
    // or comes within 30 s.
    bool oddsHoldsTheMutex() const
    {
        return wine
            ->run({windowsFile(QStringLiteral("wintool.exe")), QStringLiteral("held"), QStringLiteral("Local\\quorvexr")})
            .succeeded();
    }
    QString defaultFolder() { return folders[QStringLiteral("LocalAppData")] + QStringLiteral("\\Programs\\quorvexr"); }
    QString startMenuShortcut() { return folders[QStringLiteral("Programs")] + QStringLiteral("\\quorvexr.lnk"); }

    // Runs a program in the prefix, then waits for every program it started.
    void runToTheEnd(const QStringList& arguments)
    {
        const ToolResult run = wine->run(arguments);
        ASSERT_TRUE(run.succeeded()) << commandLine(wine->wineRun(), arguments) << " failed (" << run.exitCode
                                     << "): " << run.err.toStdString();
        const ToolResult wait = wine->waitForPrograms();
        ASSERT_TRUE(wait.finished) << "the prefix's programs did not end: " << wait.err.toStdString();
    }

    // A key of the registry and those under it, as `reg export` writes them;
    // nothing where there is no such key.
    std::optional<QString> exportKey(const QString& key)
    {
        const QString exported = dir.filePath(QStringLiteral("export.reg"));
        QFile::remove(exported);
        const ToolResult r =
            wine->run({QStringLiteral("reg"), QStringLiteral("export"), key,
                       QStringLiteral("Z:") + QString(exported).replace(u'/', u'\\'), QStringLiteral("/y")});
        EXPECT_TRUE(r.finished) << "reg export did not finish: " << r.err.toStdString();
        QFile file(exported);
        if (!r.succeeded() || !file.open(QIODevice::ReadOnly))
            return std::nullopt;
        // reg writes UTF-16 with a byte order mark.
        QStringDecoder utf16(QStringDecoder::Utf16);
        return QString(utf16.decode(file.readAll()));
    }

    // The keys under HKCU's Uninstall key that name quorvexr, by key or by
    // DisplayName, with their values.
    RegKeys entries()
    {
        RegKeys ours;
        for (auto& [key, values] : parseRegExport(exportKey(uninstallKeys).value_or(QString()))) {
            const auto name = values.find(QStringLiteral("DisplayName"));
            if (key.contains(QStringLiteral("quorvexr"), Qt::CaseInsensitive)
                || (name != values.end()
                    && name->second.data.contains(QStringLiteral("quorvexr"), Qt::CaseInsensitive)))
                ours[key] = values;
        }
        return ours;
    }

    // One install in `folder` (a Windows path): the zip's files and the
    // uninstaller there, one Start menu shortcut, one entry, no desktop
    // shortcut.
    void expectInstalledIn(const QString& folder)
    {
        const QString local = unixPath(folder);
        // The zip's files, the same bytes, and the uninstaller.
        std::map<QString, QString> installed = filesUnder(local);
        qint64 bytes = 0;
        for (const auto& [name, hash] : installed)
            bytes += QFileInfo(QDir(local).filePath(name)).size();
        EXPECT_EQ(installed.erase(QStringLiteral("uninstall.exe")), 1u) << "no uninstaller in " << folder.toStdString();
        EXPECT_EQ(installed, zipFiles) << "the files in " << folder.toStdString();

        const QString exe = folder + QStringLiteral("\\quorvexr.exe");
        EXPECT_EQ(oursUnder(unixPath(folders[QStringLiteral("Programs")])), QStringList{QStringLiteral("quorvexr.lnk")})
            << "the Start menu holds one shortcut, quorvexr";
        if (const std::optional<Shortcut> link = readShortcut(*wine, startMenuShortcut())) {
            EXPECT_EQ(link->target, exe) << "the shortcut's target";
            EXPECT_EQ(link->folder, folder) << "the shortcut's starting folder";
            EXPECT_EQ(link->icon, exe + QStringLiteral(",0")) << "the shortcut's icon";
            EXPECT_EQ(link->description, QStringLiteral(QUORVEXR_COMMENT)) << "the shortcut's description";
        }
        EXPECT_FALSE(QFileInfo::exists(unixPath(folders[QStringLiteral("Desktop")] + QStringLiteral("\\quorvexr.lnk"))))
            << "a desktop shortcut nobody asked for";

        const RegKeys ours = entries();
        ASSERT_EQ(ours.size(), 1u) << "one entry in Apps & features";
        ASSERT_EQ(ours.begin()->first, entryKey);
        std::map<QString, RegValue> values = ours.begin()->second;
        const QString uninstaller = QStringLiteral("\"") + folder + QStringLiteral("\\uninstall.exe\"");
        const std::map<QString, QString> text{
            {QStringLiteral("DisplayName"), QStringLiteral("quorvexr")},
            {QStringLiteral("DisplayVersion"), QStringLiteral(QUORVEXR_VERSION)},
            {QStringLiteral("DisplayIcon"), exe},
            {QStringLiteral("Publisher"), QStringLiteral(QUORVEXR_PUBLISHER)},
            {QStringLiteral("InstallLocation"), folder},
            {QStringLiteral("UninstallString"), uninstaller},
            {QStringLiteral("QuietUninstallString"), uninstaller + QStringLiteral(" /S")},
        };
        for (const auto& [name, data] : text) {
            EXPECT_EQ(values[name].type, QStringLiteral("REG_SZ")) << name.toStdString();
            EXPECT_EQ(values[name].data, data) << name.toStdString();
        }
        // Settings reads the size in KiB; the setup measured the folder as it is now.
        const std::map<QString, qint64> numbers{
            {QStringLiteral("NoModify"), 1},
            {QStringLiteral("NoRepair"), 1},
            {QStringLiteral("EstimatedSize"), bytes / 1024},
        };
        for (const auto& [name, number] : numbers) {
            EXPECT_EQ(values[name].type, QStringLiteral("REG_DWORD")) << name.toStdString();
            EXPECT_EQ(values[name].data.toLongLong(nullptr, 0), number)
                << name.toStdString() << " " << values[name].data.toStdString();
        }
    }

    // No key of the machine's registry (HKLM) names quorvexr, and nothing of
    // ours is in the folders of every user.
    void expectNothingMachineWide()
    {
        const std::optional<QString> exported = exportKey(QStringLiteral("HKLM"));
        ASSERT_TRUE(exported) << "reg export HKLM failed";
        const QString& text = *exported;
        ASSERT_TRUE(text.contains(QStringLiteral("[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion]"),
                                  Qt::CaseInsensitive))
            << "the export holds no HKLM keys: " << text.left(200).toStdString();
        QStringList keys;
        for (const QString& line : text.split(u'\n'))
            if (line.startsWith(u'[') && line.contains(QStringLiteral("quorvexr"), Qt::CaseInsensitive))
                keys << line.trimmed();
        EXPECT_EQ(keys, QStringList()) << "machine-wide keys";

        for (const char* name : {"ProgramFiles", "ProgramFilesX86", "CommonStartMenu", "PublicDesktop"}) {
            const QString folder = unixPath(folders[QString::fromLatin1(name)]);
            EXPECT_TRUE(QFileInfo(folder).isDir()) << name << " is no folder: " << folder.toStdString();
            EXPECT_EQ(oursUnder(folder), QStringList()) << "ours in " << name;
        }
    }

    // The setup as a player first sees it: a window titled with the version
    // (NSIS's pages add a space to the title). It is closed unused.
    void expectSetupWindow()
    {
        wine->stop();
        Session session;
        const std::string problem = session.start(wine->wineRun(), {setup}, wine->variables(), 180s,
                                                  QStringLiteral("^quorvexr " QUORVEXR_VERSION " Setup ?$"));
        EXPECT_TRUE(problem.empty()) << problem;
        wine->stop();
    }

    // The installed program, started from its folder, and 7 then 9 clicked.
    void playARound(const QString& folder)
    {
        // A Wine server started without a display would keep the window off the X server.
        wine->stop();
        Session session;
        const std::string problem = session.start(
            wine->wineRun(), {unixPath(folder + QStringLiteral("\\quorvexr.exe"))}, wine->variables(), 180s);
        ASSERT_TRUE(problem.empty()) << problem;
        ASSERT_NO_FATAL_FAILURE(placeClientArea(session, windowRects(*wine, session.environment())));
        const auto start = settledStartScreen(session, 30s);
        ASSERT_TRUE(start) << "the start screen did not settle within 30 s";
        EXPECT_TRUE(playSevenThenNine(session, *start, roundRegions()));
        wine->stop();
    }

    // Gone: the folder, but not the one above it.
    void expectFolderGone(const QString& folder)
    {
        EXPECT_FALSE(QFileInfo::exists(unixPath(folder))) << folder.toStdString() << " is left";
        const QString parent = unixPath(folder.left(folder.lastIndexOf(u'\\')));
        EXPECT_TRUE(QFileInfo(parent).isDir()) << "the folder above the install went too: " << parent.toStdString();
    }

    // The winget manifest beside the setup describes the install in
    // `folder`, the default one: the entry's key and values, the setup's
    // SHA-256, the folder, and the exit code of a setup that finds quorvexr
    // running as packageInUse.
    void expectManifestDescribes(const QString& folder)
    {
        const QString manifests = windowsFile(QStringLiteral("winget/quorvexr.quorvexr"));
        const auto version = manifestValues(manifests + QStringLiteral(".yaml"));
        const auto locale = manifestValues(manifests + QStringLiteral(".locale.en-US.yaml"));
        const auto installer = manifestValues(manifests + QStringLiteral(".installer.yaml"));
        for (const auto* values : {&version, &locale, &installer}) {
            EXPECT_EQ(all(*values, QStringLiteral("PackageVersion")), QStringList{QStringLiteral(QUORVEXR_VERSION)});
            EXPECT_EQ(all(*values, QStringLiteral("ManifestVersion")), QStringList{QStringLiteral("1.28.0")});
        }
        const RegKeys ours = entries();
        ASSERT_EQ(ours.size(), 1u);
        const auto& [key, values] = *ours.begin();
        const QString keyName = key.section(u'\\', -1);
        EXPECT_EQ(all(installer, QStringLiteral("ProductCode")), QStringList(2, keyName))
            << "the package's and its Apps & features entry's ProductCode";
        for (const char* name : {"DisplayName", "Publisher", "DisplayVersion"}) {
            const auto value = values.find(QString::fromLatin1(name));
            ASSERT_NE(value, values.end()) << name;
            EXPECT_EQ(all(installer, QString::fromLatin1(name)), QStringList{value->second.data}) << name;
        }
        EXPECT_EQ(all(locale, QStringLiteral("Publisher")), QStringList{values.at(QStringLiteral("Publisher")).data});

        ASSERT_TRUE(QFileInfo(setup).isReadable()) << setup.toStdString();
        EXPECT_EQ(all(installer, QStringLiteral("InstallerSha256")),
                  QStringList{QString::fromLatin1(sha256Of(setup).toUpper())});

        QStringList locations = all(installer, QStringLiteral("DefaultInstallLocation"));
        ASSERT_EQ(locations.size(), 1);
        EXPECT_EQ(locations.front().replace(QStringLiteral("%LOCALAPPDATA%"), folders[QStringLiteral("LocalAppData")]),
                  folder);

        // Each return code is followed by its response.
        const QStringList codes = all(installer, QStringLiteral("InstallerReturnCode"));
        const QStringList responses = all(installer, QStringLiteral("ReturnResponse"));
        ASSERT_EQ(codes.size(), responses.size());
        EXPECT_EQ(codes.value(responses.indexOf(QStringLiteral("packageInUse"))), QString::number(exitWhileRunning))
            << "the code of packageInUse";
    }
};

// The same, for a user whose name makes every per-user path non-ASCII.
class SetupForUser : public Setup, public ::testing::WithParamInterface<const char*> {
protected:
    QString userName() const override { return QString::fromUtf8(GetParam()); }
};

TEST_P(SetupForUser, InstallsUpgradesInPlaceAndUninstallsCleanly)
{
    const QString folder = defaultFolder();
    if (!userName().isEmpty()) {
        ASSERT_TRUE(folder.contains(QStringLiteral("\\") + userName() + QStringLiteral("\\")))
            << "the prefix's user is not " << userName().toStdString() << ": " << folder.toStdString();
    }
    expectSetupWindow();
    {
        SCOPED_TRACE("the first install");
        ASSERT_NO_FATAL_FAILURE(runToTheEnd({setup, QStringLiteral("/S")}));
        ASSERT_NO_FATAL_FAILURE(expectInstalledIn(folder));
        ASSERT_NO_FATAL_FAILURE(expectNothingMachineWide());
        ASSERT_NO_FATAL_FAILURE(expectManifestDescribes(folder));
    }
    {
        SCOPED_TRACE("the same setup again, over the first");
        ASSERT_NO_FATAL_FAILURE(runToTheEnd({setup, QStringLiteral("/S")}));
        ASSERT_NO_FATAL_FAILURE(expectInstalledIn(folder));
        ASSERT_NO_FATAL_FAILURE(playARound(folder));
    }
    // /D= takes the rest of the command line as it is: a folder without spaces.
    const QString moved = QStringLiteral("C:\\Games\\quorvexr");
    {
        SCOPED_TRACE("the setup again, into another folder");
        ASSERT_NO_FATAL_FAILURE(runToTheEnd({setup, QStringLiteral("/S"), QStringLiteral("/D=") + moved}));
        ASSERT_NO_FATAL_FAILURE(expectInstalledIn(moved));
        // The earlier install's own uninstaller took its files.
        expectFolderGone(folder);
    }
    {
        SCOPED_TRACE("the entry's quiet uninstall");
        const RegKeys ours = entries();
        ASSERT_EQ(ours.size(), 1u);
        const auto quiet = ours.begin()->second.find(QStringLiteral("QuietUninstallString"));
        ASSERT_NE(quiet, ours.begin()->second.end());
        ASSERT_NO_FATAL_FAILURE(runToTheEnd(QProcess::splitCommand(quiet->second.data)));
        expectFolderGone(moved);
        EXPECT_FALSE(QFileInfo::exists(unixPath(startMenuShortcut()))) << "the Start menu shortcut is left";
        EXPECT_EQ(entries().size(), 0u) << "the Apps & features entry is left";
    }
    {
        // Run in place, to be waited for, the uninstaller cannot delete
        // itself: it and its folder are all that is left, as the README says.
        SCOPED_TRACE("installed again, and uninstalled with _?=");
        ASSERT_NO_FATAL_FAILURE(runToTheEnd({setup, QStringLiteral("/S")}));
        ASSERT_NO_FATAL_FAILURE(expectInstalledIn(folder));
        ASSERT_NO_FATAL_FAILURE(runToTheEnd(
            {folder + QStringLiteral("\\uninstall.exe"), QStringLiteral("/S"), QStringLiteral("_?=") + folder}));
        std::map<QString, QString> left = filesUnder(unixPath(folder));
        EXPECT_EQ(left.erase(QStringLiteral("uninstall.exe")), 1u) << "the uninstaller removed itself";
        EXPECT_TRUE(left.empty()) << left.size() << " more files are left, the first " << left.begin()->first.toStdString();
        EXPECT_FALSE(QFileInfo::exists(unixPath(startMenuShortcut()))) << "the Start menu shortcut is left";
        EXPECT_EQ(entries().size(), 0u) << "the Apps & features entry is left";
    }
}

// "" is this machine's user, as Wine names a new prefix's.
INSTANTIATE_TEST_SUITE_P(Users, SetupForUser, ::testing::Values("", "Jürgen"), [](const auto& info) {
    return std::string(info.index == 0 ? "ThisMachinesUser" : "NonAsciiUser");
});

// The installed program that runs while the setup and the uninstaller are
// tried: quorvexr's window, or quorvexr-odds waiting for the spins it reads
// from its standard input. Both use the DLLs beside them.
struct RunningCase {
    const char* name;
    const char* program;
};

class WhileRunning : public Setup, public ::testing::WithParamInterface<RunningCase> { };

TEST_P(WhileRunning, TheSetupAndTheUninstallerChangeNothing)
{
    const QString folder = defaultFolder();
    const QString exe = folder + QStringLiteral("\\quorvexr.exe");
    ASSERT_NO_FATAL_FAILURE(runToTheEnd({setup, QStringLiteral("/S")}));
    // An earlier version, as far as the entry and the program's file time
    // tell (2001-01-01).
    ASSERT_TRUE(wine->run({QStringLiteral("reg"), QStringLiteral("add"), entryKey, QStringLiteral("/v"),
                           QStringLiteral("DisplayVersion"), QStringLiteral("/d"), QStringLiteral("0.9.0"),
                           QStringLiteral("/f")})
                    .succeeded());
    {
        QFile program(unixPath(exe));
        ASSERT_TRUE(program.open(QIODevice::ReadWrite));
        ASSERT_TRUE(program.setFileTime(QDateTime::fromSecsSinceEpoch(978307200), QFileDevice::FileModificationTime));
    }
    const std::map<QString, QString> before = filesUnder(unixPath(folder), true);
    const RegKeys entryBefore = entries();
    ASSERT_EQ(entryBefore.size(), 1u);

    wine->stop();
    {
        const QString running = unixPath(folder + QStringLiteral("\\") + QString::fromLatin1(GetParam().program));
        std::optional<Session> session;
        std::optional<Child> odds;
        if (running.endsWith(QStringLiteral("quorvexr.exe"))) {
            session.emplace();
            const std::string problem = session->start(wine->wineRun(), {running}, wine->variables(), 180s);
            ASSERT_TRUE(problem.empty()) << problem;
        } else {
            QProcessEnvironment env = baseEnvironment();
            env.insert(wine->variables());
            odds.emplace(wine->wineRun(), QStringList{running, QStringLiteral("--log"), QStringLiteral("-")}, env,
                         QProcess::SeparateChannels);
            ASSERT_TRUE(oddsHoldsTheMutex()) << "quorvexr-odds holds no mutex";
        }
        // wine-run.sh may be gone while the console program runs on; its mutex tells.
        const auto stillRunning = [&] { return session ? session->programRunning() : oddsHoldsTheMutex(); };
        const std::map<QString, QStringList> silentRuns{
            {QStringLiteral("the setup"), {setup, QStringLiteral("/S")}},
            // _?= runs the uninstaller in place, so that its exit code is the one seen.
            {QStringLiteral("the uninstaller"),
             {folder + QStringLiteral("\\uninstall.exe"), QStringLiteral("/S"), QStringLiteral("_?=") + folder}},
        };
        for (const auto& [name, arguments] : silentRuns) {
            SCOPED_TRACE(name.toStdString() + ", silent, while " + GetParam().program + " runs");
            const ToolResult run = wine->run(arguments);
            ASSERT_TRUE(run.finished) << commandLine(wine->wineRun(), arguments) << " did not end";
            EXPECT_EQ(run.exitCode, exitWhileRunning) << run.err.toStdString();
            EXPECT_EQ(filesUnder(unixPath(folder), true), before) << "the installed files";
            EXPECT_TRUE(entries() == entryBefore) << "the Apps & features entry changed";
            EXPECT_TRUE(stillRunning()) << GetParam().program << " was ended";
        }
        wine->stop();
    }
    {
        SCOPED_TRACE("the same setup once quorvexr is closed");
        ASSERT_NO_FATAL_FAILURE(runToTheEnd({setup, QStringLiteral("/S")}));
        ASSERT_NO_FATAL_FAILURE(expectInstalledIn(folder));
        EXPECT_NE(filesUnder(unixPath(folder), true).at(QStringLiteral("quorvexr.exe")),
                  before.at(QStringLiteral("quorvexr.exe")))
            << "quorvexr.exe was not replaced";
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, WhileRunning,
                         ::testing::Values(RunningCase{"Quorvexr", "quorvexr.exe"},
                                           RunningCase{"Odds", "quorvexr-odds.exe"}),
                         quorvexr::caseName);

// A program started while the wizard shows, after the setup's first check,
// stops it right before the first file is written: the player clicks
// through the pages, is asked to close the program, retries in vain and
// cancels; nothing is installed.
TEST_F(Setup, AProgramStartedDuringTheWizardStopsIt)
{
    wine->stop();
    Session session;
    const std::string problem = session.start(wine->wineRun(), {setup}, wine->variables(), 180s,
                                              QStringLiteral("^quorvexr " QUORVEXR_VERSION " Setup ?$"));
    ASSERT_TRUE(problem.empty()) << problem;
    QProcessEnvironment env = session.environment();
    env.insert(wine->variables());
    const QString wintool = windowsFile(QStringLiteral("wintool.exe"));
    const QString odds = dir.filePath(QStringLiteral("zip/quorvexr-" QUORVEXR_VERSION "-win64/quorvexr-odds.exe"));
    Child running(wine->wineRun(), {odds, QStringLiteral("--log"), QStringLiteral("-")}, env,
                  QProcess::SeparateChannels);
    ASSERT_TRUE(oddsHoldsTheMutex()) << "quorvexr-odds holds no mutex";

    const QString title = QStringLiteral("quorvexr " QUORVEXR_VERSION " Setup");
    for (const char* button : {"I &Agree", "&Next >", "&Install", "&Retry", "Cancel"}) {
        const ToolResult pressed = wine->run({wintool, QStringLiteral("press"), title, QString::fromLatin1(button)}, env);
        ASSERT_TRUE(pressed.succeeded()) << button << ": " << pressed.err.toStdString();
    }
    EXPECT_EQ(session.programExitCode(60s), exitWhileRunning);
    EXPECT_FALSE(QFileInfo::exists(unixPath(defaultFolder()))) << "the setup wrote into " << defaultFolder().toStdString();
    EXPECT_TRUE(entries().empty()) << "the setup made an entry in Apps & features";
    EXPECT_TRUE(oddsHoldsTheMutex()) << "quorvexr-odds was ended";
}

// What tests/windows/signing_test.sh signed with its throwaway certificate
// installs a program and an uninstaller that verify against its CA.
TEST_F(Setup, SignedSetupWritesSignedPrograms)
{
    const QString signedSetup = windowsFile(QStringLiteral("signed/quorvexr-" QUORVEXR_VERSION "-win64-setup.exe"));
    const QString ca = windowsFile(QStringLiteral("signed/ca.pem"));
    for (const QString& file : {signedSetup, ca})
        ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString() << " is missing: run tests/windows/signing_test.sh";
    ASSERT_NO_FATAL_FAILURE(runToTheEnd({signedSetup, QStringLiteral("/S")}));
    for (const char* name : {"uninstall.exe", "quorvexr.exe"}) {
        const QString installed = unixPath(defaultFolder() + QStringLiteral("\\") + QString::fromLatin1(name));
        ASSERT_TRUE(QFileInfo::exists(installed)) << installed.toStdString();
        const ToolResult verify = runTool(QStringLiteral("osslsigncode"),
                                          {QStringLiteral("verify"), QStringLiteral("-CAfile"), ca,
                                           QStringLiteral("-TSA-CAfile"), ca, QStringLiteral("-in"), installed},
                                          baseEnvironment(), 60000);
        EXPECT_TRUE(verify.succeeded()) << name << " does not verify: " << verify.out.toStdString()
                                        << verify.err.toStdString();
    }
}

// The setup's pages as a player sees them at 100 and 150 %: the page
// headers carry the setup's own picture at their right and the finish page
// its tall one at its left, both on the table's green felt where NSIS's
// stock face has none, or a blue one. The licence and finish pages are kept
// as screenshots (docs/setup-licence.png, docs/setup-finish.png and
// docs/setup-finish-150.png are these).
class SetupPages : public Setup, public ::testing::WithParamInterface<int> { };

// Pixels of the felt (tools/assetgen/setup_felt.cpp) in a part of a screenshot.
long feltPixels(const QImage& shot, QRectF part)
{
    const QRect area(int(part.x() * shot.width()), int(part.y() * shot.height()), int(part.width() * shot.width()),
                     int(part.height() * shot.height()));
    long count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = shot.pixel(x, y);
            count += qGreen(c) >= 50 && qGreen(c) > qRed(c) + 25 && qGreen(c) > qBlue(c) + 15;
        }
    return count;
}

// The whole window, frame and all, as the X server holds it; the session's
// own shots are the size of quorvexr's client area.
QImage windowShot(Session& session)
{
    const ToolResult r = runTool(QStringLiteral("import"), {QStringLiteral("-window"), session.windowId(), QStringLiteral("png:-")},
                                 session.environment(), 30000);
    return r.succeeded() ? QImage::fromData(r.out, "PNG") : QImage();
}

// Shots of the window until one satisfies the condition (that one), or the
// time is up (nothing, with the last shot in `last`).
std::optional<QImage> windowShotWhen(Session& session, const std::function<bool(const QImage&)>& condition,
                                     std::chrono::seconds limit, QImage& last)
{
    const auto end = Clock::now() + limit;
    do {
        last = windowShot(session);
        if (!last.isNull() && condition(last))
            return last;
        std::this_thread::sleep_for(200ms);
    } while (Clock::now() < end);
    return std::nullopt;
}

TEST_P(SetupPages, WearTheSetupsOwnPictures)
{
    const int logPixels = GetParam();
    const long scaled = 1000L * logPixels * logPixels / (96 * 96);
    const ToolResult dpi = wine->run({QStringLiteral("reg"), QStringLiteral("add"), QStringLiteral("HKCU\\Control Panel\\Desktop"),
                                      QStringLiteral("/v"), QStringLiteral("LogPixels"), QStringLiteral("/t"),
                                      QStringLiteral("REG_DWORD"), QStringLiteral("/d"), QString::number(logPixels),
                                      QStringLiteral("/f")});
    ASSERT_TRUE(dpi.succeeded()) << "cannot set LogPixels: " << dpi.err.toStdString();
    wine->stop();
    Session session;
    const std::string problem = session.start(wine->wineRun(), {setup}, wine->variables(), 180s,
                                              QStringLiteral("^quorvexr " QUORVEXR_VERSION " Setup ?$"));
    ASSERT_TRUE(problem.empty()) << problem;
    const QString suffix = logPixels == 96 ? QString() : QStringLiteral("-%1").arg(logPixels * 100 / 96);
    auto keep = [&](const QImage& image, const QString& name) {
        keepScreenshot(image, QStringLiteral(QUORVEXR_E2E_SCREENSHOT_DIR), (name + suffix).toUtf8().constData());
    };

    // The licence page, first: the header picture at the top right.
    const QRectF headerRight(0.6, 0.0, 0.4, 0.2);
    QImage last;
    const auto licence =
        windowShotWhen(session, [&](const QImage& s) { return feltPixels(s, headerRight) > 3 * scaled; }, 60s, last);
    if (!licence)
        keep(last, QStringLiteral("setup-licence-failed"));
    ASSERT_TRUE(licence) << "no header picture on the licence page within 60 s: " << feltPixels(last, headerRight)
                         << " felt pixels in a shot of " << last.width() << " x " << last.height();
    keep(*licence, QStringLiteral("setup-licence"));

    // I Agree, Next, Install: each Enter once the page has changed.
    QImage page = *licence;
    for (int step = 0; step < 3; ++step) {
        ASSERT_TRUE(session.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), session.windowId()}).succeeded());
        ASSERT_TRUE(session.xdotool({QStringLiteral("key"), QStringLiteral("Return")}).succeeded());
        const auto next = windowShotWhen(
            session,
            [&](const QImage& s) { return s.size() == page.size() && countDiffering(page, s, QRegion(s.rect()), 8) > 500; },
            60s, last);
        ASSERT_TRUE(next) << "Enter on page " << step + 1 << " changed nothing within 60 s";
        page = *next;
    }
    // The finish page, after the install: the tall picture at the left.
    const QRectF leftStrip(0.0, 0.1, 0.3, 0.6);
    const auto finish =
        windowShotWhen(session, [&](const QImage& s) { return feltPixels(s, leftStrip) > 15 * scaled; }, 120s, last);
    if (!finish)
        keep(last, QStringLiteral("setup-finish-failed"));
    ASSERT_TRUE(finish) << "no picture on the finish page within 120 s: " << feltPixels(last, leftStrip)
                        << " felt pixels";
    keep(*finish, QStringLiteral("setup-finish"));
    wine->stop();
}

INSTANTIATE_TEST_SUITE_P(Scales, SetupPages, ::testing::Values(96, 144),
                         [](const auto& info) { return "At" + std::to_string(info.param * 100 / 96); });

} // namespace

int main(int argc, char** argv) { return quorvexr::e2e::runWineTests(argc, argv, windowsBuild); }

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
// are needed.
//
// Usage: wine_setup_tests WINDOWS_BUILD_DIR
#include <QCoreApplication>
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
#include <cstdio>
#include <map>
#include <optional>
#include <string>

#include "processes.h"
#include "windows_round.h"
#include "wine_prefix.h"
#include "wintool_client.h"
#include "x_session.h"

namespace {

using namespace std::chrono_literals;
using namespace quorvexr::e2e;

QString windowsBuild;

QString windowsFile(const QString& relative) { return QDir(windowsBuild).filePath(relative); }

const QString uninstallKeys =
    QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall");
const QString entryKey = uninstallKeys + QStringLiteral("\\quorvexr");

// The files under a folder, by their paths relative to it, with their sizes.
std::map<QString, qint64> filesUnder(const QString& folder)
{
    std::map<QString, qint64> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[QDir(folder).relativeFilePath(path)] = it.fileInfo().size();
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
};
using RegKeys = std::map<QString, std::map<QString, RegValue>>;

// What `reg query KEY /s` prints: each key's path on a line of its own, then
// its values as "    NAME    TYPE    DATA".
RegKeys parseRegQuery(const QByteArray& out)
{
    static const QRegularExpression valueLine(QStringLiteral("^ {4}(.+?) {4}(REG_\\w+)(?: {4}(.*))?$"));
    RegKeys keys;
    QString key;
    for (const QString& line : QString::fromUtf8(out).split(u'\n')) {
        const QString text = line.chopped(line.endsWith(u'\r') ? 1 : 0);
        if (text.isEmpty())
            continue;
        if (const QRegularExpressionMatch m = valueLine.match(text); m.hasMatch() && !key.isEmpty())
            keys[key][m.captured(1)] = {m.captured(2), m.captured(3)};
        else if (!text.startsWith(u' '))
            key = text;
    }
    return keys;
}

class Setup : public ::testing::Test {
protected:
    QString setup = windowsFile(QStringLiteral("quorvexr-" QUORVEXR_VERSION "-win64-setup.exe"));
    QString zip = windowsFile(QStringLiteral("quorvexr-" QUORVEXR_VERSION "-win64.zip"));
    QTemporaryDir dir{windowsFile(QStringLiteral("wine-setup-XXXXXX"))};
    std::optional<WinePrefix> wine;
    std::map<QString, QString> folders;
    std::map<QString, qint64> zipFiles;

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
        wine.emplace(windowsBuild, dir.filePath(QStringLiteral("prefix")));
        folders = shellFolders(*wine);
    }

    void TearDown() override
    {
        if (wine)
            wine->stop();
    }

    QString unixPath(const QString& windowsPath) const { return wine->unixPath(windowsPath); }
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

    // The keys under HKCU's Uninstall key that name quorvexr, by key or by
    // DisplayName, with their values.
    RegKeys entries()
    {
        const ToolResult r =
            wine->run({QStringLiteral("reg"), QStringLiteral("query"), uninstallKeys, QStringLiteral("/s")});
        EXPECT_TRUE(r.finished) << "reg query did not finish: " << r.err.toStdString();
        RegKeys ours;
        for (auto& [key, values] : parseRegQuery(r.out)) {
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
        // The zip's files, each the same size (strip stamps the time into
        // each copy, so the bytes differ), and the uninstaller.
        std::map<QString, qint64> installed = filesUnder(local);
        qint64 bytes = 0;
        for (const auto& [name, size] : installed)
            bytes += size;
        EXPECT_EQ(installed.erase(QStringLiteral("uninstall.exe")), 1u) << "no uninstaller in " << folder.toStdString();
        EXPECT_EQ(installed, zipFiles) << "the files in " << folder.toStdString();

        const QString exe = folder + QStringLiteral("\\quorvexr.exe");
        EXPECT_EQ(oursUnder(unixPath(folders[QStringLiteral("Programs")])), QStringList{QStringLiteral("quorvexr.lnk")})
            << "the Start menu holds one shortcut, quorvexr";
        if (const std::optional<Shortcut> link = readShortcut(*wine, startMenuShortcut())) {
            EXPECT_EQ(link->target, exe) << "the shortcut's target";
            EXPECT_EQ(link->folder, folder) << "the shortcut's starting folder";
            EXPECT_EQ(link->icon, exe + QStringLiteral(",0")) << "the shortcut's icon";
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
            {QStringLiteral("Publisher"), QStringLiteral("quorvexr developers")},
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
        const QString exported = dir.filePath(QStringLiteral("hklm.reg"));
        const ToolResult r =
            wine->run({QStringLiteral("reg"), QStringLiteral("export"), QStringLiteral("HKLM"),
                       QStringLiteral("Z:") + QString(exported).replace(u'/', u'\\'), QStringLiteral("/y")});
        ASSERT_TRUE(r.succeeded()) << "reg export HKLM failed: " << r.err.toStdString();
        QFile file(exported);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // reg writes UTF-16 with a byte order mark.
        QStringDecoder utf16(QStringDecoder::Utf16);
        const QString text = utf16.decode(file.readAll());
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
        const auto start = settledStartScreen(session);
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
};

TEST_F(Setup, InstallsForTheUserUpgradesInPlaceAndUninstallsCleanly)
{
    const QString folder = defaultFolder();
    expectSetupWindow();
    {
        SCOPED_TRACE("the first install");
        ASSERT_NO_FATAL_FAILURE(runToTheEnd({setup, QStringLiteral("/S")}));
        ASSERT_NO_FATAL_FAILURE(expectInstalledIn(folder));
        ASSERT_NO_FATAL_FAILURE(expectNothingMachineWide());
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
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: wine_setup_tests WINDOWS_BUILD_DIR\n");
        return 2;
    }
    windowsBuild = QString::fromLocal8Bit(argv[1]);
    return RUN_ALL_TESTS();
}

// SPDX-License-Identifier: MIT
// The Wine prefixes of the tests: each a copy of its Wine version's base
// prefix (build-windows/wine-base-VERSION, made once by wineboot) that
// shares the base's libraries through hard links and has a registry of its
// own, and that is gone once its test is done, so that tests run side by
// side and a full run leaves no prefix behind but the bases.
//
// Usage: wine_prefix_tests WINDOWS_BUILD_DIR
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "wine_prefix.h"
#include "wine_test_main.h"

namespace {

using namespace quorvexr::e2e;

QString windowsBuild;

QString windowsFile(const QString& relative) { return QDir(windowsBuild).filePath(relative); }

// The file's inode: two paths that give the same one are links to one file.
ino_t inodeOf(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

TEST(WinePrefixes, ACopySharesTheBasesLibrariesAndGoesWithItsTest)
{
    QString folder;
    {
        const WinePrefix wine(windowsBuild, windowsFile(QStringLiteral("wine-prefix-test")));
        const ToolResult ran = wine.run({QStringLiteral("cmd"), QStringLiteral("/c"), QStringLiteral("exit")});
        ASSERT_TRUE(ran.succeeded()) << "cmd in a new prefix failed: " << ran.err.toStdString();
        folder = wine.folder();
        const QString version = QString::fromLatin1(wine.run({QStringLiteral("--version")}).out.trimmed());
        const QDir base(windowsFile(QStringLiteral("wine-base-") + version));
        const QDir copy(folder);
        ASSERT_TRUE(base.exists()) << base.path().toStdString();

        const QString library = QStringLiteral("drive_c/windows/system32/kernel32.dll");
        ASSERT_NE(inodeOf(copy.filePath(library)), 0u) << "the copy holds no " << library.toStdString();
        EXPECT_EQ(inodeOf(copy.filePath(library)), inodeOf(base.filePath(library)))
            << library.toStdString() << " is not the base's";
        for (const char* own : {"system.reg", "user.reg", "drive_c/windows/win.ini"}) {
            const QString file = QString::fromLatin1(own);
            ASSERT_NE(inodeOf(copy.filePath(file)), 0u) << "the copy holds no " << own;
            EXPECT_NE(inodeOf(copy.filePath(file)), inodeOf(base.filePath(file))) << own << " is the base's";
        }
    }
    EXPECT_FALSE(QFileInfo::exists(folder)) << folder.toStdString() << " is left";
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(folder).path())) << QFileInfo(folder).path().toStdString() << " is left";
}

// wine-run.sh --own-prefix, as the Windows build's tests on a display run:
// the program's exit code comes through, and its prefix is gone after it.
TEST(WinePrefixes, AnOwnPrefixGoesWithItsProgram)
{
    QTemporaryDir parent(windowsFile(QStringLiteral("wine-prefix-test-XXXXXX")));
    ASSERT_TRUE(parent.isValid());
    QProcessEnvironment env = baseEnvironment();
    env.insert(QStringLiteral("QUORVEXR_WINEPREFIX"), parent.filePath(QStringLiteral("own")));
    const ToolResult ran =
        runTool(windowsFile(QStringLiteral("wine-run.sh")),
                {QStringLiteral("--own-prefix"), QStringLiteral("cmd"), QStringLiteral("/c"), QStringLiteral("exit 3")},
                env, 180000);
    ASSERT_TRUE(ran.finished) << ran.err.toStdString();
    EXPECT_EQ(ran.exitCode, 3) << ran.err.toStdString();
    EXPECT_EQ(QDir(parent.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{})
        << "the prefix is left";
}

} // namespace

int main(int argc, char** argv) { return quorvexr::e2e::runWineTests(argc, argv, windowsBuild); }

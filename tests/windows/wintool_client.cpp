// SPDX-License-Identifier: MIT
#include "wintool_client.h"

#include <QByteArray>
#include <QDir>
#include <QList>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "screen_regions.h"

namespace quorvexr::e2e {

namespace {

// Runs the wintool program inside a Wine prefix and turns its printed text into Qt values for the
// tests. Calls about the window titled quorvexr go through onWindow, which builds the argument
// list and records a test failure if the run fails; shortcut and folder queries start wintool
// directly, with no window title. The output is then split by namedLines, and printedRects builds
// the rectangles on top of that. Most checks are non-fatal, so callers still get a result after a
// failure, possibly with empty or zero values.
QString wintool(const WinePrefix& wine) { return QDir(wine.windowsBuild()).filePath(QStringLiteral("wintool.exe")); }

// wintool's "NAME VALUE" lines, by name; the value may hold spaces.
std::map<QString, QString> namedLines(const QByteArray& text)
{
    std::map<QString, QString> lines;
    for (const QByteArray& line : text.split('\n')) {
        // Trimming also removes the carriage return that a Windows line ending leaves after the
        // split on '\n'.
        const QString trimmed = QString::fromUtf8(line.trimmed());
        const qsizetype space = trimmed.indexOf(u' ');
        // Only the first space separates, so "window 10 20 300 200" gives "window" and "10 20 300
        // 200". A blank line or a name without a value is dropped, and a repeated name keeps its
        // last value.
        if (space > 0)
            lines[trimmed.left(space)] = trimmed.mid(space + 1);
    }
    return lines;
}

// wintool run on the window titled quorvexr, with its other arguments.
ToolResult onWindow(const WinePrefix& wine, const QProcessEnvironment& display, const QString& command,
                    QStringList arguments = {})
{
    // Prepending runs backwards: the final order is wintool's path, the command, the window title,
    // then the caller's arguments.
    arguments.prepend(QStringLiteral("quorvexr"));
    arguments.prepend(command);
    arguments.prepend(wintool(wine));
    const ToolResult r = wine.run(arguments, display, 60000);
    // A time-out or a failed start is in its errors.
    EXPECT_TRUE(r.succeeded()) << "wintool " << command.toStdString() << " failed, "
                               << (r.finished ? "exit code " + std::to_string(r.exitCode) : std::string("no normal exit"))
                               << "\nits output: " << r.out.toStdString() << "\nits errors: " << r.err.toStdString();
    return r;
}

// The "window", "client" and "visible" rectangles that wintool printed.
std::map<std::string, QRect> printedRects(const ToolResult& r)
{
    std::map<std::string, QRect> found;
    for (const auto& [name, value] : namedLines(r.out)) {
        const QStringList f = value.split(u' ');
        // The dpi command's output can also hold an "answered" line, which is a size and not a
        // rectangle.
        if (f.size() == 4 && name != QStringLiteral("answered"))
            found[name.toStdString()] = QRect(f[0].toInt(), f[1].toInt(), f[2].toInt(), f[3].toInt());
    }
    // Count before printing: operator[] below adds an empty rectangle for a missing name, which
    // would hide the gap.
    EXPECT_EQ(found.size(), 3u) << r.out.toStdString();
    std::printf("window %s, visible frame %s, client %s\n", describe(found["window"]).c_str(),
                describe(found["visible"]).c_str(), describe(found["client"]).c_str());
    return found;
}

} // namespace

std::map<std::string, QRect> windowRects(const WinePrefix& wine, const QProcessEnvironment& display)
{
    return printedRects(onWindow(wine, display, QStringLiteral("rect")));
}

QColor resizeWindow(const WinePrefix& wine, const QProcessEnvironment& display, QSize size)
{
    const ToolResult r = onWindow(wine, display, QStringLiteral("resize"),
                                  {QString::number(size.width()), QString::number(size.height())});
    // Without a "buttonface" line the string is just "#", which parses to an invalid colour.
    const QColor face = QColor::fromString(QStringLiteral("#") + namedLines(r.out)[QStringLiteral("buttonface")]);
    EXPECT_TRUE(face.isValid()) << r.out.toStdString();
    return face;
}

::testing::AssertionResult redrawWindow(const WinePrefix& wine, const QProcessEnvironment& display)
{
    const ToolResult r = onWindow(wine, display, QStringLiteral("redraw"));
    // The message binds to AssertionFailure() alone, since << is evaluated before ?:.
    return r.succeeded() ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "wintool redraw failed";
}

DpiChange changeDpi(const WinePrefix& wine, const QProcessEnvironment& display, int from, int to, QPoint shift)
{
    const ToolResult r =
        onWindow(wine, display, QStringLiteral("dpi"),
                 {QString::number(from), QString::number(to), QString::number(shift.x()), QString::number(shift.y())});
    DpiChange change{std::nullopt, printedRects(r)};
    const QStringList answered = namedLines(r.out)[QStringLiteral("answered")].split(u' ');
    // An absent or empty value splits into one empty string, so `answered` stays unset.
    if (answered.size() == 2)
        change.answered = QSize(answered[0].toInt(), answered[1].toInt());
    return change;
}

GestureStatus gestureStatus(const WinePrefix& wine, const QProcessEnvironment& display)
{
    std::map<QString, QString> lines = namedLines(onWindow(wine, display, QStringLiteral("gesture")).out);
    // A missing or non-decimal value reads as 0, the same as a real zero.
    return {lines[QStringLiteral("answer")].toULong(), lines[QStringLiteral("property")].toULong()};
}

std::optional<Shortcut> readShortcut(const WinePrefix& wine, const QString& windowsPath)
{
    const ToolResult r = wine.run({wintool(wine), QStringLiteral("shortcut"), windowsPath});
    if (!r.succeeded()) {
        ADD_FAILURE() << "wintool cannot read the shortcut " << windowsPath.toStdString() << ": "
                      << r.err.toStdString();
        return std::nullopt;
    }
    std::map<QString, QString> lines = namedLines(r.out);
    // A name that wintool did not print becomes an empty string here, with no test failure.
    return Shortcut{lines[QStringLiteral("target")], lines[QStringLiteral("folder")], lines[QStringLiteral("icon")],
                    lines[QStringLiteral("description")]};
}

std::map<QString, QString> shellFolders(const WinePrefix& wine)
{
    const ToolResult r = wine.run({wintool(wine), QStringLiteral("folders")});
    EXPECT_TRUE(r.succeeded()) << "wintool folders failed: " << r.err.toStdString();
    std::map<QString, QString> folders = namedLines(r.out);
    // A folder printed without a path is dropped by namedLines, so it shows up here as a short
    // count.
    EXPECT_EQ(folders.size(), 7u) << r.out.toStdString();
    return folders;
}

} // namespace quorvexr::e2e

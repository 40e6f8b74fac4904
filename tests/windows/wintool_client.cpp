// SPDX-License-Identifier: MIT
#include "wintool_client.h"

#include <QByteArray>
#include <QDir>
#include <QList>

#include <gtest/gtest.h>

#include <cstdio>

#include "screen_regions.h"

namespace quorvexr::e2e {

namespace {

QString wintool(const WinePrefix& wine) { return QDir(wine.windowsBuild()).filePath(QStringLiteral("wintool.exe")); }

// wintool's "NAME VALUE" lines, by name; the value may hold spaces.
std::map<QString, QString> namedLines(const QByteArray& text)
{
    std::map<QString, QString> lines;
    for (const QByteArray& line : text.split('\n')) {
        const QString trimmed = QString::fromUtf8(line.trimmed());
        const qsizetype space = trimmed.indexOf(u' ');
        if (space > 0)
            lines[trimmed.left(space)] = trimmed.mid(space + 1);
    }
    return lines;
}

} // namespace

std::map<std::string, QRect> windowRects(const WinePrefix& wine, const QProcessEnvironment& display)
{
    const ToolResult r = wine.run({wintool(wine), QStringLiteral("rect"), QStringLiteral("quorvexr")}, display, 60000);
    EXPECT_TRUE(r.succeeded()) << "wintool rect failed: " << r.err.toStdString();
    std::map<std::string, QRect> found;
    for (const auto& [name, value] : namedLines(r.out)) {
        const QStringList f = value.split(u' ');
        if (f.size() == 4)
            found[name.toStdString()] = QRect(f[0].toInt(), f[1].toInt(), f[2].toInt(), f[3].toInt());
    }
    EXPECT_EQ(found.size(), 3u) << r.out.toStdString();
    std::printf("window %s, visible frame %s, client %s\n", describe(found["window"]).c_str(),
                describe(found["visible"]).c_str(), describe(found["client"]).c_str());
    return found;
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
    return Shortcut{lines[QStringLiteral("target")], lines[QStringLiteral("folder")], lines[QStringLiteral("icon")]};
}

std::map<QString, QString> shellFolders(const WinePrefix& wine)
{
    const ToolResult r = wine.run({wintool(wine), QStringLiteral("folders")});
    EXPECT_TRUE(r.succeeded()) << "wintool folders failed: " << r.err.toStdString();
    std::map<QString, QString> folders = namedLines(r.out);
    EXPECT_EQ(folders.size(), 7u) << r.out.toStdString();
    return folders;
}

} // namespace quorvexr::e2e

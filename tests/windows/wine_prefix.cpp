// SPDX-License-Identifier: MIT
#include "wine_prefix.h"

#include <QDir>

namespace quorvexr::e2e {

WinePrefix::WinePrefix(const QString& windowsBuild, const QString& prefix, const QString& userName)
    : own_(prefix + QStringLiteral("-XXXXXX")),
      windowsBuild_(windowsBuild),
      wineRun_(QDir(windowsBuild).filePath(QStringLiteral("wine-run.sh")))
{
    variables_.insert(QStringLiteral("QUORVEXR_WINEPREFIX"), own_.filePath(QStringLiteral("prefix")));
    variables_.insert(QStringLiteral("QUORVEXR_WINEPATH"), QString());
    if (!userName.isEmpty())
        variables_.insert(QStringLiteral("USER"), userName);
    folder_ = QString::fromLocal8Bit(run({QStringLiteral("--prefix")}).out.trimmed());
}

ToolResult WinePrefix::run(const QStringList& arguments, const QProcessEnvironment& base, int timeoutMs) const
{
    QProcessEnvironment env = base;
    // Goes in after base, so these values win over base's own of the same name.
    env.insert(variables_);
    return runTool(wineRun_, arguments, env, timeoutMs);
}

WinePrefix::~WinePrefix()
{
    // The server writes the registry as it ends: the folder goes after it.
    stop();
    waitForPrograms();
}

void WinePrefix::stop() const { run({QStringLiteral("--stop")}); }

ToolResult WinePrefix::waitForPrograms() const { return run({QStringLiteral("--wait")}); }

QString WinePrefix::unixPath(const QString& windowsPath) const
{
    // "C:\\a\\b" is dosdevices/c:/a/b: Wine's own link from the drive to its folder.
    const QString drive = windowsPath.left(2).toLower();
    const QString rest = windowsPath.mid(3).replace(u'\\', u'/');
    return QDir(folder_ + QStringLiteral("/dosdevices/") + drive).filePath(rest);
}

} // namespace quorvexr::e2e

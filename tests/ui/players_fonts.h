// SPDX-License-Identifier: MIT
// What the font tests of tests/ui share: the message face probe run under a
// font configuration and a cache folder of the test's choosing, the
// machine's configuration with the test faces added, and a player's
// machine in a folder of its own.
#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "face_probe.h"

namespace quorvexr {
namespace {

using testing_support::FaceProbe;
using testing_support::RunningFaceProbe;

// Writes `text` to `path`, whole.
inline void writeFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(text), text.size());
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The environment of the probe under a font configuration, with
// `cacheHome` as the place where the program keeps what it learns of the
// fonts, and each "NAME=VALUE" of `extraEnvironment`.
inline QProcessEnvironment probeEnvironment(const QString& fontsConf, const QString& cacheHome,
                                     const QStringList& extraEnvironment = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FONTCONFIG_FILE"), fontsConf);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), cacheHome);
    for (const QString& variable : extraEnvironment)
        environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    return environment;
}

// The probe started under a font configuration (see probeEnvironment).
inline std::unique_ptr<RunningFaceProbe> startProbe(const QString& fontsConf, const QString& cacheHome,
                                                    const QStringList& extraEnvironment = {},
                                                    const QStringList& wrapper = {})
{
    return std::make_unique<RunningFaceProbe>(QStringLiteral(QUORVEXR_MESSAGE_FACE_PROBE),
                                probeEnvironment(fontsConf, cacheHome, extraEnvironment), QStringList{},
                                              wrapper);
}

inline FaceProbe runProbe(const QString& fontsConf, const QString& cacheHome, bool allFonts = false,
                   const QStringList& extraEnvironment = {}, const QStringList& wrapper = {})
{
    return testing_support::runFaceProbe(QStringLiteral(QUORVEXR_MESSAGE_FACE_PROBE),
                                         probeEnvironment(fontsConf, cacheHome, extraEnvironment),
                                         allFonts ? QStringList{QStringLiteral("--all-fonts")} : QStringList{},
                                         wrapper);
}

const QString testFaces = QStringLiteral(QUORVEXR_TEST_FACES_DIR);

// The machine's configuration with `folders` of the test faces added, and
// `more` before its end; the faces' caches go to `caches`, by default a
// folder of the build, made once.
inline QByteArray fontsConf(const std::vector<const char*>& folders, const QString& more = {},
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

// The families that are neither a face of the message nor one of Qt's own
// generic names.
inline QStringList others(const std::string& families)
{
    QStringList found = QString::fromStdString(families).split(u'|');
    for (const char* known : {"Bodoni MT", "Bodoni Moda", "Serif", "Sans Serif", "Monospace"})
        found.removeAll(QLatin1String(known));
    return found;
}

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

} // namespace
} // namespace quorvexr

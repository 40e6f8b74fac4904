// SPDX-License-Identifier: MIT
// Runs tests/ui/message_face_probe in a process of its own and reads what it
// said ("family", "families", "lines") and the message box it drew.
#pragma once

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace quorvexr::testing_support {

struct FaceProbe {
    std::map<std::string, std::string> said;
    QImage box;
};

// `wrapper`, when given, is a command line that the probe's is appended to.
inline FaceProbe runFaceProbe(const QString& probe, const QProcessEnvironment& environment,
                              const QStringList& options = {}, const QStringList& wrapper = {})
{
    QTemporaryDir dir;
    EXPECT_TRUE(dir.isValid());
    const QString png = QDir::toNativeSeparators(dir.filePath(QStringLiteral("box.png")));
    QProcess process;
    process.setProcessEnvironment(environment);
    QStringList command = wrapper + QStringList{probe, png} + options;
    process.start(command.takeFirst(), command);
    EXPECT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    FaceProbe result;
    // trimmed(): a Windows console program ends its lines with "\r\n".
    for (const QByteArray& line : process.readAllStandardOutput().split('\n'))
        if (const qsizetype space = line.indexOf(' '); space > 0)
            result.said[line.left(space).toStdString()] = line.mid(space + 1).trimmed().toStdString();
    result.box = QImage(png);
    return result;
}

} // namespace quorvexr::testing_support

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

// The probe running; `wrapper`, when given, is a command line that the
// probe's is appended to. Several can run at once.
class RunningFaceProbe {
public:
    RunningFaceProbe(const QString& probe, const QProcessEnvironment& environment, const QStringList& options = {},
                     const QStringList& wrapper = {})
    {
        EXPECT_TRUE(dir_.isValid());
        process_.setProcessEnvironment(environment);
        QStringList command = wrapper + QStringList{probe, png()} + options;
        process_.start(command.takeFirst(), command);
    }

    // Waits for the probe to end, and reads what it said and drew.
    FaceProbe finish()
    {
        EXPECT_TRUE(process_.waitForFinished(120000)) << process_.errorString().toStdString();
        EXPECT_EQ(process_.exitCode(), 0) << process_.readAllStandardError().toStdString();
        FaceProbe result;
        // trimmed(): a Windows console program ends its lines with "\r\n".
        for (const QByteArray& line : process_.readAllStandardOutput().split('\n'))
            if (const qsizetype space = line.indexOf(' '); space > 0)
                result.said[line.left(space).toStdString()] = line.mid(space + 1).trimmed().toStdString();
        result.box = QImage(png());
        return result;
    }

private:
    QString png() const { return QDir::toNativeSeparators(dir_.filePath(QStringLiteral("box.png"))); }

    QTemporaryDir dir_;
    QProcess process_;
};

inline FaceProbe runFaceProbe(const QString& probe, const QProcessEnvironment& environment,
                              const QStringList& options = {}, const QStringList& wrapper = {})
{
    return RunningFaceProbe(probe, environment, options, wrapper).finish();
}

} // namespace quorvexr::testing_support

// SPDX-License-Identifier: MIT
#include "processes.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <set>

// A program that is here only because another leg or a person installed it
// would be missing on a new machine. Each program is checked once.
void expectFromTheLegsPackages(const QString& program)
{
    static std::set<QString> checked;
    // An unset or empty variable turns the check off, and the program is then not recorded.
    // insert() reports false for a program already in the set, so a failing program is reported
    // only in the first test of this run that starts it.
    if (qEnvironmentVariableIsEmpty("QUORVEXR_PACKAGE_CLOSURE") || !checked.insert(program).second)
        return;
    QProcess check;
    check.start(QStringLiteral(QUORVEXR_SOURCE_DIR "/tools/check-provided.sh"), {program});
    // waitForFinished() is also false when the script cannot be started, so that fails the test
    // just as a crash, a non-zero exit code or the one-minute limit does.
    const bool done = check.waitForFinished(60000);
    EXPECT_TRUE(done && check.exitStatus() == QProcess::NormalExit && check.exitCode() == 0)
        << check.readAllStandardError().toStdString();
}

QProcessEnvironment baseEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // DISPLAY stays in the result: a caller that needs another display, or none, has to set or
    // remove it itself.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("XAUTHORITY"));
    return env;
}

QString makeRuntimeDir(const QTemporaryDir& dir)
{
    if (!dir.isValid())
        return {};
    const QString path = dir.filePath(QStringLiteral("runtime"));
    QDir().mkpath(path);
    // mkpath() creates the folder under the umask, so the mode is set in a second step.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

Child::Child(const QString& program, const QStringList& arguments, const QProcessEnvironment& env,
             QProcess::ProcessChannelMode mode, const QString& errorFile)
{
    expectFromTheLegsPackages(program);
    // QProcess reads this setting when it starts, so it has to come before start(). Without a
    // file, standard error follows the channel mode.
    if (!errorFile.isEmpty())
        process_.setStandardErrorFile(errorFile);
    process_.setProgram(program);
    process_.setArguments(arguments);
    process_.setProcessEnvironment(env);
    process_.setProcessChannelMode(mode);
    process_.start();
}

void Child::stop()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    // A polite request first, so that the child can clean up; one that ignores it for 3 s is
    // killed.
    process_.terminate();
    if (!process_.waitForFinished(3000)) {
        process_.kill();
        process_.waitForFinished(3000);
    }
}

ToolResult runTool(const QString& program, const QStringList& arguments, const QProcessEnvironment& env, int timeoutMs,
                   const QString& workingDir)
{
    expectFromTheLegsPackages(program);
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(workingDir);
    p.start(program, arguments);
    ToolResult result;
    // The limit counts for the start and for the run separately. An early return leaves finished
    // false and exitCode at -1, so succeeded() is false.
    if (!p.waitForStarted(timeoutMs)) {
        result.err = "cannot start " + program.toLocal8Bit();
        return result;
    }
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(2000);
        result.err = program.toLocal8Bit() + " did not finish in time";
        return result;
    }
    // A tool that crashed has ended too, but finished stays false for it.
    result.finished = p.exitStatus() == QProcess::NormalExit;
    result.exitCode = p.exitCode();
    result.out = p.readAllStandardOutput();
    result.err = p.readAllStandardError();
    return result;
}

std::string commandLine(const QString& program, const QStringList& arguments)
{
    // Nothing is quoted, so the text suits messages, not a shell.
    return (QStringList{program} + arguments).join(u' ').toStdString();
}

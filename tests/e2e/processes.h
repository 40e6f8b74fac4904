// SPDX-License-Identifier: MIT
// The processes an end-to-end test starts: servers and the program, which
// run while the test does, and tools, which run to their end.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <string>

// The test's own environment without what would point a child at another
// display than the test's own.
QProcessEnvironment baseEnvironment();

// Makes a runtime folder of the user's own (mode 0700), as Qt wants it,
// inside `dir`, and returns its path; empty when `dir` could not be made.
QString makeRuntimeDir(const QTemporaryDir& dir);

// Under tools/run-tests.sh, fails the test unless the program comes from a
// package of the leg's own list (or one they depend on). Child and runTool
// check what they start; other tests call it for what they start.
void expectFromTheLegsPackages(const QString& program);

// A child process that is ended when it goes out of scope, also when a check fails.
class Child {
public:
    Child(const QString& program, const QStringList& arguments, const QProcessEnvironment& env,
          QProcess::ProcessChannelMode mode, const QString& errorFile = {});
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() { stop(); }

    void stop();

    QProcess& process() { return process_; }
    bool running() const { return process_.state() == QProcess::Running; }

private:
    QProcess process_;
};

struct ToolResult {
    bool finished = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;

    bool succeeded() const { return finished && exitCode == 0; }
};

// Runs a tool to its end, in `workingDir` when one is given.
ToolResult runTool(const QString& program, const QStringList& arguments, const QProcessEnvironment& env,
                   int timeoutMs = 10000, const QString& workingDir = {});

std::string commandLine(const QString& program, const QStringList& arguments);

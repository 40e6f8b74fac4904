#include "x_session.h"

namespace quorvexr::e2e {

QProcessEnvironment baseEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Whatever the test process itself runs on, the program talks to our X server.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("XAUTHORITY"));
    return env;
}

ToolResult runTool(const QString& program, const QStringList& arguments, const QProcessEnvironment& env,
                   int timeoutMs)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, arguments);
    ToolResult result;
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
    result.finished = p.exitStatus() == QProcess::NormalExit;
    result.exitCode = p.exitCode();
    result.out = p.readAllStandardOutput();
    result.err = p.readAllStandardError();
    return result;
}

std::string commandLine(const QString& program, const QStringList& arguments)
{
    return (QStringList{program} + arguments).join(u' ').toStdString();
}

} // namespace quorvexr::e2e

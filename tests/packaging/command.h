// Runs an outside program (cmake, cpack, the validators, dpkg-deb) to completion.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

struct CommandResult
{
    bool ran = false; // started and exited by itself within the time allowed
    int exitCode = -1;
    QString output; // standard output and standard error, interleaved
};

inline CommandResult runCommand(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    CommandResult result;
    // cpack first brings the whole build up to date, which can take minutes.
    result.ran = process.waitForFinished(300'000) && process.exitStatus() == QProcess::NormalExit;
    result.exitCode = process.exitCode();
    result.output = QString::fromLocal8Bit(process.readAll());
    if (!result.ran)
        result.output += process.errorString();
    return result;
}

inline QByteArray describe(const QString &program, const CommandResult &result)
{
    return (program + QStringLiteral(" exited with ") + QString::number(result.exitCode) +
            QStringLiteral(":\n") + result.output)
        .toLocal8Bit();
}

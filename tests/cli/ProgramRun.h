// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The built program run once to its end, as the `city` tests run it.
struct ProgramRun {
    int exitCode = -1;
    QString out;
    QString err;
};

inline ProgramRun runProgram(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(HOURGLIDE_BINARY), arguments);
    if (!process.waitForFinished(20000))
        qFatal("hourglide did not finish");
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// What a command that must succeed printed; empty (with a warning saying why) when it did not.
inline QString runProgramOk(const QStringList& arguments)
{
    const ProgramRun result = runProgram(arguments);
    if (result.exitCode != 0 || !result.err.isEmpty())
        qWarning("%s: %d %s", qPrintable(arguments.join(u' ')), result.exitCode, qPrintable(result.err));
    return result.exitCode == 0 ? result.out : QString();
}

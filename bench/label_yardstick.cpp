// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

// The least `hourglide label` does, for cli-process.sh to stand beside: a Qt Core program that reads
// the clock, formats "ddd MMM d | HH:mm" in the system zone and prints it. With --follow it prints
// the line again at each whole minute of the wall clock, as `hourglide label --follow` does.
#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QTimeZone>
#include <QTimer>

#include <cstdio>

namespace {

void printNow()
{
    const QDateTime now = QDateTime::currentDateTime().toTimeZone(QTimeZone::systemTimeZone());
    const QByteArray line = QLocale::c().toString(now, QStringLiteral("ddd MMM d | HH:mm")).toUtf8() + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    printNow();
    if (!QCoreApplication::arguments().contains(QStringLiteral("--follow")))
        return 0;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    const auto arm = [&timer] { timer.start(int(60000 - QDateTime::currentMSecsSinceEpoch() % 60000)); };
    QObject::connect(&timer, &QTimer::timeout, &app, [&arm] {
        printNow();
        arm();
    });
    arm();
    return QCoreApplication::exec();
}

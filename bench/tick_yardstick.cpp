// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

// The least a panel clock does while nobody looks at it, for the idle benchmarks to stand beside:
// a Qt Core program whose repeating one-second timer, on the wall clock's whole seconds, schedules a
// step that reads the clock and formats "EEE MMM d | HH:mm" in the system zone, and keeps the text.
#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QTimeZone>
#include <QTimer>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QString text;
    const auto step = [&text] {
        const QDateTime now = QDateTime::currentDateTime().toTimeZone(QTimeZone::systemTimeZone());
        const QString next = QLocale::c().toString(now, QStringLiteral("ddd MMM d | HH:mm"));
        if (next != text)
            text = next;
    };
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(1000);
    QObject::connect(&timer, &QTimer::timeout, &app,
                     [&app, &step] { QMetaObject::invokeMethod(&app, step, Qt::QueuedConnection); });
    const int toWholeSecond = int(1000 - QDateTime::currentMSecsSinceEpoch() % 1000);
    QTimer::singleShot(toWholeSecond, Qt::PreciseTimer, &app, [&timer, &step] {
        step();
        timer.start();
    });
    return QCoreApplication::exec();
}

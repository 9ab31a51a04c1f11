// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

namespace hourglide::test {

// Runs the event loop until done() holds or timeoutMs has passed, and returns done(). Unlike
// QTest::qWaitFor, which sleeps 10 ms between passes, it wakes as soon as an event arrives: a loopback
// HTTP exchange takes several passes, and the sleeps added up to most of a test's time.
template <typename Predicate> [[nodiscard]] bool waitFor(Predicate done, int timeoutMs = 5000)
{
    const QDeadlineTimer deadline(timeoutMs, Qt::PreciseTimer);
    QTimer wake; // ends the last wait for events at the deadline
    wake.start(timeoutMs);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return done();
}

} // namespace hourglide::test

// QTRY_VERIFY and QTRY_COMPARE on top of waitFor, with the usual failure messages. Only for what
// an event of this process brings about: nothing else wakes the wait before its time-out.
#define HOURGLIDE_WAIT_VERIFY_WITH_TIMEOUT(expr, timeoutMs)                                                  \
    do {                                                                                                     \
        (void)hourglide::test::waitFor([&] { return bool(expr); }, timeoutMs);                               \
        QVERIFY(expr);                                                                                       \
    } while (false)

#define HOURGLIDE_WAIT_COMPARE_WITH_TIMEOUT(actual, expected, timeoutMs)                                     \
    do {                                                                                                     \
        (void)hourglide::test::waitFor([&] { return (actual) == (expected); }, timeoutMs);                   \
        QCOMPARE(actual, expected);                                                                          \
    } while (false)

#define HOURGLIDE_WAIT_VERIFY(expr) HOURGLIDE_WAIT_VERIFY_WITH_TIMEOUT(expr, 5000)
#define HOURGLIDE_WAIT_COMPARE(actual, expected) HOURGLIDE_WAIT_COMPARE_WITH_TIMEOUT(actual, expected, 5000)

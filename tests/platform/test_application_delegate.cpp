// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "ApplicationDelegate.h"
#include "SystemLog.h"

#include <QTest>

using namespace hourglide;

namespace {

// Checks that welcome() logs whether a shared delegate is registered and, if one is, has it show
// the onboarding. The counting delegate registers itself for exactly as long as it lives, so the
// scope in the test decides what welcome() finds.
class CountingDelegate final : public platform::ApplicationDelegate {
public:
    CountingDelegate() { setShared(this); }
    ~CountingDelegate() override { setShared(nullptr); }
    void showOnboarding() override { ++onboardings; }
    int onboardings = 0;
};

} // namespace

class TestApplicationDelegate final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs even when a check has failed and returned early; the sink refers to a list local to the
    // test, which is gone by then.
    void cleanup() { platform::setSystemLogSink(nullptr); }

    void welcomeLogsAndCallsTheSharedDelegate()
    {
        QStringList lines;
        platform::setSystemLogSink([&lines](const QString& line) { lines.append(line); });

        QVERIFY(!platform::ApplicationDelegate::shared());
        platform::ApplicationDelegate::welcome();
        QCOMPARE(lines, QStringList{QStringLiteral("[Hourglide] Welcome button tapped. shared=false")});

        {
            CountingDelegate delegate;
            platform::ApplicationDelegate::welcome();
            QCOMPARE(lines.last(), QStringLiteral("[Hourglide] Welcome button tapped. shared=true"));
            QCOMPARE(delegate.onboardings, 1);
        }
        // The reference is weak: once the delegate is gone Welcome only logs again.
        platform::ApplicationDelegate::welcome();
        // One line per call: false, true, false.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.last(), QStringLiteral("[Hourglide] Welcome button tapped. shared=false"));
    }
};

QTEST_GUILESS_MAIN(TestApplicationDelegate)
#include "test_application_delegate.moc"

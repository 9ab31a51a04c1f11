// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "ActivationToken.h"

#include <QTest>

using namespace hourglide;
using namespace std::chrono_literals;

class TestActivationToken final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A token serves the click it came with: taken right after, not after a pause that means the
    // user has done something since.
    void takenOnlyWhileFresh_data()
    {
        QTest::addColumn<int>("afterMs");
        QTest::addColumn<bool>("taken");
        QTest::addRow("with its click") << 0 << true;
        QTest::addRow("a moment later") << 200 << true;
        QTest::addRow("at the limit") << int(ActivationToken::freshFor.count()) << true;
        QTest::addRow("just past it") << int(ActivationToken::freshFor.count()) + 1 << false;
        QTest::addRow("a minute later") << 60000 << false;
        QTest::addRow("before it came") << -1 << false;
    }
    void takenOnlyWhileFresh()
    {
        QFETCH(int, afterMs);
        QFETCH(bool, taken);
        const ActivationToken::Clock::time_point at{10s};
        ActivationToken token;
        token.provide(QStringLiteral("token-1"), at);
        QCOMPARE(token.take(at + std::chrono::milliseconds(afterMs)),
                 taken ? QStringLiteral("token-1") : QString());
    }

    // Once used, or once found stale, it is gone: a later opening without a token of its own does
    // not present it again.
    void takenOnce()
    {
        const ActivationToken::Clock::time_point at{10s};
        ActivationToken token;
        token.provide(QStringLiteral("token-1"), at);
        QCOMPARE(token.take(at), QStringLiteral("token-1"));
        QCOMPARE(token.take(at), QString());
        token.provide(QStringLiteral("token-2"), at);
        QCOMPARE(token.take(at + 5s), QString());
        QCOMPARE(token.take(at + 5s), QString());
    }

    // The newest token stands for the newest click.
    void aNewTokenReplacesTheLast()
    {
        const ActivationToken::Clock::time_point at{10s};
        ActivationToken token;
        token.provide(QStringLiteral("token-1"), at);
        token.provide(QStringLiteral("token-2"), at + 3s);
        QCOMPARE(token.take(at + 3s), QStringLiteral("token-2"));
    }

    void nothingProvidedIsNothingTaken()
    {
        ActivationToken token;
        QCOMPARE(token.take(), QString());
    }
};

QTEST_GUILESS_MAIN(TestActivationToken)
#include "test_activation_token.moc"

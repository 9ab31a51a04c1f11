// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "BackgroundPortal.h"
#include "LaunchAtLogin.h"
#include "SystemLog.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

using hourglide::platform::BackgroundPortal;
using hourglide::platform::LaunchAtLogin;

// The desktop portal's Background interface as a test stands in for it. Like the real one, it answers
// on the request object some time after the call has returned, once the user has chosen: here when the
// test, in the user's place, calls AnswerRequest. That call comes over the bus on the client's own
// connection, so the bus has taken whatever subscription the client made before it.
class FakeBackgroundPortal final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Background")

public:
    // Takes the connection that owns the portal's name, because the answer signal has to be sent
    // from there.
    explicit FakeBackgroundPortal(QDBusConnection connection) : m_connection(connection) {}

    // The test sets these three on its own thread while the slots read them on the fake's thread,
    // hence the atomics.
    std::atomic<uint> response{0};
    std::atomic<bool> grant{true};
    std::atomic<bool> wrongHandle{false};
    // Written on the fake's thread during a request; the test reads it only after the answer to
    // that request has arrived.
    QVariantMap lastOptions;

public Q_SLOTS:
    // Qt fills in the trailing QDBusMessage itself; it is not part of the D-Bus signature and is
    // needed here to learn who called.
    QDBusObjectPath RequestBackground(const QString& parentWindow, const QVariantMap& options,
                                      const QDBusMessage& message)
    {
        Q_UNUSED(parentWindow);
        lastOptions = options;
        // The request path contains the caller's unique bus name without its colon and with dots
        // replaced: ":1.42" becomes "1_42".
        QString sender = message.service().mid(1);
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        // Ignoring the caller's token yields a path it could not predict, so it has to listen on
        // the handle that is returned.
        const QString token =
            wrongHandle ? QStringLiteral("other") : options.value(QStringLiteral("handle_token")).toString();
        m_pendingPath = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
        // True only when autostart was both asked for and granted; turning it off therefore
        // reports false even with grant set.
        m_pendingAutostart = options.value(QStringLiteral("autostart")).toBool() && grant;
        return QDBusObjectPath(m_pendingPath);
    }

    // Not the portal's: the user's choice on the last request, with the answer set above.
    bool AnswerRequest()
    {
        // Without a pending request there is nothing to answer. The path is cleared below, so each
        // request can be answered once.
        if (m_pendingPath.isEmpty())
            return false;
        QDBusMessage signal = QDBusMessage::createSignal(
            m_pendingPath, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
        // The signal carries a plain uint and a map of results. The conversion takes the value out
        // of the atomic, which could not be streamed as a D-Bus argument.
        signal << uint(response)
               << QVariantMap{{QStringLiteral("background"), true},
                              {QStringLiteral("autostart"), m_pendingAutostart}};
        m_pendingPath.clear();
        return m_connection.send(signal);
    }

private:
    QDBusConnection m_connection;
    QString m_pendingPath;
    bool m_pendingAutostart = false;
};

// Answers the last request, as the user would, from the connection the program uses.
bool answerRequest()
{
    const QDBusMessage reply = QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Background"), QStringLiteral("AnswerRequest")));
    // An error reply has another type, and a reply without arguments gives an invalid variant that
    // converts to false, so both count as not answered.
    return reply.type() == QDBusMessage::ReplyMessage && reply.arguments().value(0).toBool();
}

class BackgroundPortalTest final : public QObject {
    Q_OBJECT

private:
    // Its event loop runs the fake's slots while the test's thread is blocked in a D-Bus call.
    QThread m_thread;
    FakeBackgroundPortal* m_fake = nullptr;

private Q_SLOTS:
    // Skipping here skips all tests, since none of them can work without a bus.
    void initTestCase()
    {
        if (!QDBusConnection::sessionBus().isConnected())
            QSKIP("needs a session bus (run under dbus-run-session)");
        // A second connection owns the portal's name; the fake lives on its own thread so that the
        // blocking call from the GUI thread can be answered.
        QDBusConnection portalBus =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-portal"));
        QVERIFY(portalBus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
        m_fake = new FakeBackgroundPortal(portalBus);
        // Moved before the object is registered, so that calls from the bus are already handled on
        // the other thread when they can first arrive.
        m_fake->moveToThread(&m_thread);
        m_thread.start();
        QVERIFY(portalBus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), m_fake,
                                         QDBusConnection::ExportAllSlots));
    }

    void cleanupTestCase()
    {
        // The thread must have finished before the fake is deleted from this one. If the setup was
        // skipped, m_fake is still null and delete does nothing.
        m_thread.quit();
        m_thread.wait();
        delete m_fake;
    }

    // The first four columns set up the request and the fake's answer; the last two are what the
    // client must report.
    void answers_data()
    {
        QTest::addColumn<bool>("enable");
        QTest::addColumn<uint>("response");
        QTest::addColumn<bool>("grant");
        QTest::addColumn<bool>("wrongHandle");
        QTest::addColumn<bool>("autostart");
        QTest::addColumn<bool>("failed");
        QTest::addRow("granted") << true << 0u << true << false << true << false;
        QTest::addRow("granted on another handle than predicted")
            << true << 0u << true << true << true << false;
        // Response 0 alone is not success: with autostart requested but not granted, the client
        // has to report a failure. The last row also gets autostart false, but there it was what
        // the caller wanted.
        QTest::addRow("background allowed, autostart not") << true << 0u << false << false << false << true;
        QTest::addRow("refused") << true << 1u << true << false << false << true;
        QTest::addRow("cancelled") << true << 2u << true << false << false << true;
        QTest::addRow("turned off") << false << 0u << true << false << false << false;
    }

    void answers()
    {
        QFETCH(bool, enable);
        QFETCH(uint, response);
        QFETCH(bool, grant);
        QFETCH(bool, wrongHandle);
        QFETCH(bool, autostart);
        QFETCH(bool, failed);
        // Set before the request, because grant and wrongHandle are read when the call comes in,
        // response only when it is answered.
        m_fake->response = response;
        m_fake->grant = grant;
        m_fake->wrongHandle = wrongHandle;

        BackgroundPortal portal;
        QSignalSpy answered(&portal, &BackgroundPortal::answered);
        QString error;
        QVERIFY2(portal.request(enable, {QStringLiteral("/app/bin/hourglide")}, QStringLiteral("why"), error),
                 qPrintable(error));
        // A successful request() only means that the portal was asked; the outcome must not be
        // reported before the user has chosen.
        QCOMPARE(answered.count(), 0);
        QVERIFY(answerRequest());
        // The answer is delivered through the event loop, which wait() runs for up to five
        // seconds.
        QVERIFY(answered.wait(5000));
        QCOMPARE(answered.count(), 1);
        // The signal carries what was asked, whether autostart is now on, and an error text that
        // is empty on success. "refused" gives true, false and some text.
        QCOMPARE(answered.first().at(0).toBool(), enable);
        QCOMPARE(answered.first().at(1).toBool(), autostart);
        QCOMPARE(!answered.first().at(2).toString().isEmpty(), failed);

        QCOMPARE(m_fake->lastOptions.value(QStringLiteral("autostart")).toBool(), enable);
        QCOMPARE(m_fake->lastOptions.value(QStringLiteral("reason")).toString(), QStringLiteral("why"));
        QCOMPARE(m_fake->lastOptions.value(QStringLiteral("commandline")).toStringList(),
                 QStringList{QStringLiteral("/app/bin/hourglide")});
    }

    void sandboxedLoginWaitsForThePortal_data()
    {
        QTest::addColumn<uint>("response");
        QTest::addColumn<bool>("enabledAfter");
        QTest::addColumn<QString>("logLine");
        QTest::addRow("allowed") << 0u << true << QString();
        QTest::addRow("refused")
            << 1u << false
            << "[Hourglide] LaunchAtLogin set(true) failed: the request to run in the background was refused";
    }

    // Follows one request from asking to answer: approval is pending in between and over
    // afterwards, whichever way the user chose.
    void sandboxedLoginWaitsForThePortal()
    {
        QFETCH(uint, response);
        QFETCH(bool, enabledAfter);
        QFETCH(QString, logLine);
        m_fake->response = response;
        m_fake->grant = true;
        m_fake->wrongHandle = false;
        QStringList log;
        hourglide::platform::setSystemLogSink([&log](const QString& line) { log.append(line); });

        LaunchAtLogin login(LaunchAtLogin::Store::Portal);
        QVERIFY(!login.requiresApproval());
        QVERIFY(login.set(true));
        // Asked, not yet answered: the user still has to allow it.
        QVERIFY(login.requiresApproval());
        QVERIFY(!login.isEnabled());
        QSignalSpy enabled(&login, &LaunchAtLogin::isEnabledChanged);
        QVERIFY(answerRequest());
        // The signal is awaited in the refused row too, although isEnabled() is false before and
        // after, so it has to be emitted for every answer.
        QVERIFY(enabled.wait(5000));
        QCOMPARE(login.isEnabled(), enabledAfter);
        QVERIFY(!login.requiresApproval());
        QCOMPARE(log, logLine.isEmpty() ? QStringList{} : QStringList{logLine});
        // The sink refers to the local log and must not outlive it.
        hourglide::platform::setSystemLogSink(nullptr);
    }

    void noPortalFailsAtOnceWithADescription()
    {
        // Connecting under a name already in use returns the existing connection, and only that
        // one, as the owner, can give up the portal's name.
        QDBusConnection portalBus =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-portal"));
        QVERIFY(portalBus.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop")));
        BackgroundPortal portal;
        QString error;
        // With nobody owning the name the failure must come from the call itself, with a text, not
        // later through the signal.
        QVERIFY(!portal.request(true, {QStringLiteral("hourglide")}, QStringLiteral("why"), error));
        QVERIFY(!error.isEmpty());
        // Gives the name back, since the fake is shared by all tests in this class.
        QVERIFY(portalBus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
    }
};

// No widgets are involved, so a core application is enough; its event loop delivers the D-Bus
// signals.
QTEST_GUILESS_MAIN(BackgroundPortalTest)
#include "test_background_portal.moc"

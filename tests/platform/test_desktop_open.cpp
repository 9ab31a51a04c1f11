// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "DesktopOpen.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QDesktopServices>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using hourglide::platform::openFileWithDesktop;

// The desktop portal's OpenURI interface as a test stands in for it: it reads the file it is
// handed, as the handler it would start does, or refuses.
class FakeOpenUriPortal final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.OpenURI")

public:
    // What was read through the descriptor, which shows that it arrived open and readable.
    QByteArray received;
    // Written on each call, a refused one included.
    QVariantMap options;
    int calls = 0;
    bool refuse = false;

public Q_SLOTS:
    // The method name and the argument types form the D-Bus signature the caller addresses, so the
    // unused parentWindow has to stay.
    QDBusObjectPath OpenFile(const QString& parentWindow, const QDBusUnixFileDescriptor& fd,
                             const QVariantMap& givenOptions)
    {
        Q_UNUSED(parentWindow);
        // Counted before the refusal is decided, so refused calls count as well.
        ++calls;
        options = givenOptions;
        QFile file;
        if (fd.isValid() && file.open(fd.fileDescriptor(), QIODevice::ReadOnly))
            received = file.readAll();
        if (refuse) {
            // Once an error is sent this way, Qt ignores the slot's return value, so the empty
            // path below never reaches the caller.
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotAllowed"),
                           QStringLiteral("Opening files is not allowed"));
            return {};
        }
        // No Response signal follows, so openFileWithDesktop() has to take this reply itself as
        // the answer.
        return QDBusObjectPath(QStringLiteral("/org/freedesktop/portal/desktop/request/1_1/t"));
    }
};

// A portal that has other interfaces but not OpenURI.
class PortalWithoutOpenUri final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public Q_SLOTS:
    uint version() { return 1; }
};

// Takes what the desktop services would hand to xdg-open.
class UrlCatcher final : public QObject {
    Q_OBJECT

public:
    QList<QUrl> urls;

public Q_SLOTS:
    // QDesktopServices calls this slot by its name, given as "open" in initTestCase(); renaming
    // one means renaming both.
    void open(const QUrl& url) { urls.append(url); }
};

class TestDesktopOpen final : public QObject {
    Q_OBJECT

private:
    // QDBusConnection has no default constructor, so this starts as an unconnected one until
    // initTestCase() replaces it.
    QDBusConnection m_portalBus{QStringLiteral("unset")};
    FakeOpenUriPortal m_portal;
    PortalWithoutOpenUri m_otherPortal;
    UrlCatcher m_catcher;
    QTemporaryDir m_dir;
    QString m_path;

    // Opens the file and waits for the answer.
    QString openAndWait()
    {
        // Dies when this function returns, so an answer after the timeout finds no context and
        // does not write to the locals captured below.
        QObject context;
        // An empty answer means success, so the starting text must not be empty.
        QString answer = QStringLiteral("no answer");
        bool answered = false;
        openFileWithDesktop(m_path, &context, [&](const QString& error) {
            answer = error;
            answered = true;
        });
        // Keeps the event loop running, which the fake portal needs too, as it answers from this
        // same process.
        if (!QTest::qWaitFor([&] { return answered; }, 5000))
            return QStringLiteral("timed out");
        return answer;
    }

    void servePortal(QObject* object)
    {
        // registerObject() does not replace an object already at the path, so the one from the
        // previous test has to go first.
        m_portalBus.unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
        QVERIFY(m_portalBus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
        QVERIFY(m_portalBus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), object,
                                           QDBusConnection::ExportAllSlots));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A skip in initTestCase() skips all tests of the class.
        if (!QDBusConnection::sessionBus().isConnected())
            QSKIP("needs a session bus (run under dbus-run-session)");
        // The portal has a connection of its own, as a service on the bus would.
        m_portalBus =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-portal"));
        QVERIFY(m_portalBus.isConnected());
        // Catches file URLs before any real program is started for them.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_catcher, "open");
        QVERIFY(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("meeting-20270330T140000Z.ics"));
        QFile file(m_path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The QFile is flushed and closed when it goes out of scope here, before the first test
        // reads the path.
        file.write("BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n");
    }

    // Ends the handler before m_catcher is destroyed with the test object.
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    void init()
    {
        m_portal.received.clear();
        m_portal.calls = 0;
        m_portal.refuse = false;
        m_catcher.urls.clear();
    }

    void thePortalGetsTheOpenFile()
    {
        servePortal(&m_portal);
        QCOMPARE(openAndWait(), QString());
        QCOMPARE(m_portal.calls, 1);
        QCOMPARE(m_portal.received, QByteArray("BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n"));
        // An option that is left out reads as false too, so this checks the meaning and not that
        // the key is present.
        QCOMPARE(m_portal.options.value(QStringLiteral("writable")).toBool(), false);
        QCOMPARE(m_portal.options.value(QStringLiteral("ask")).toBool(), false);
        QVERIFY(m_portal.options.value(QStringLiteral("handle_token")).toString().startsWith(u"hourglide"));
        QVERIFY(m_catcher.urls.isEmpty());
    }

    // The portal's error text comes back as the answer, and no URL reaches the catcher: a refusal
    // must not lead to the fallback.
    void aRefusalIsReportedAndNotWorkedAround()
    {
        servePortal(&m_portal);
        m_portal.refuse = true;
        QCOMPARE(openAndWait(), QStringLiteral("Opening files is not allowed"));
        QVERIFY(m_catcher.urls.isEmpty());
    }

    void aPortalWithoutOpenUriLeavesItToTheDesktopServices()
    {
        // The portal's name and path exist, but the call to OpenFile fails for want of the
        // interface. Unlike a refusal, that leads to the fallback.
        servePortal(&m_otherPortal);
        QCOMPARE(openAndWait(), QString());
        QCOMPARE(m_catcher.urls, QList<QUrl>{QUrl::fromLocalFile(m_path)});
    }

    void withoutAPortalTheDesktopServicesOpenIt()
    {
        m_portalBus.unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
        // Succeeds while this connection owns the name, which servePortal() took in the tests
        // before this one.
        QVERIFY(m_portalBus.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop")));
        QCOMPARE(openAndWait(), QString());
        QCOMPARE(m_portal.calls, 0);
        QCOMPARE(m_catcher.urls, QList<QUrl>{QUrl::fromLocalFile(m_path)});
    }

    void aGoneContextHearsNothing()
    {
        servePortal(&m_portal);
        // Lives outside the inner block, so a callback that came late would still have a valid
        // variable to set.
        bool called = false;
        {
            // Destroyed before the event loop runs again, so the answer is sure to find it gone.
            QObject context;
            openFileWithDesktop(m_path, &context, [&called](const QString&) { called = true; });
        }
        // The portal answers in order: once the next call is answered, so was the first.
        QCOMPARE(openAndWait(), QString());
        // Both calls reached the portal: losing the context drops the answer, not the opening of
        // the file.
        QCOMPARE(m_portal.calls, 2);
        QVERIFY(!called);
    }
};

QTEST_GUILESS_MAIN(TestDesktopOpen)
#include "test_desktop_open.moc"

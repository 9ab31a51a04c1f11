// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "AppDelegate.h"
#include "Preferences.h"
#include "TestWatcher.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace hourglide;

namespace {

const QString windowTitle = QStringLiteral("Welcome to Hourglide");

// Runs xdotool and returns its standard output, trimmed.
QString xdotool(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForFinished(10000)) {
        tool.kill();
        tool.waitForFinished();
        return QString();
    }
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

// The id of the visible onboarding window, or empty.
QString onboardingWindow()
{
    return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                    QLatin1Char('^') + windowTitle + QLatin1Char('$')})
        .section(QLatin1Char('\n'), 0, 0);
}

QString waitForWindow(int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        const QString id = onboardingWindow();
        if (!id.isEmpty())
            return id;
        QTest::qWait(10);
    }
    return QString();
}

} // namespace

// The real program on a fresh home: the first start walks the onboarding by keyboard, the second
// start shows none.
class OnboardingFirstStartTest final : public QObject {
    Q_OBJECT

private:
    QProcess m_app;
    // The program's instance socket lives in the runtime folder, and a socket path has a short length
    // limit that a test home deep inside a build tree can exceed; this folder keeps it short.
    QTemporaryDir m_runtime{QDir::tempPath() + QStringLiteral("/hg-XXXXXX")};

    void startApp()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        m_app.setProcessEnvironment(environment);
        m_app.setProgram(QStringLiteral(HOURGLIDE_PROGRAM));
        m_app.setProcessChannelMode(QProcess::ForwardedChannels);
        m_app.start();
        QVERIFY2(m_app.waitForStarted(10000), qPrintable(m_app.errorString()));
    }

    void stopApp()
    {
        if (m_app.state() == QProcess::NotRunning)
            return;
        m_app.terminate();
        if (!m_app.waitForFinished(5000)) {
            m_app.kill();
            m_app.waitForFinished(5000);
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("xdotool is not installed (make deps installs it)");
        if (qEnvironmentVariable("DISPLAY").isEmpty())
            QSKIP("needs an X display (ctest runs it on an Xvfb of its own)");
        QVERIFY(m_runtime.isValid());
        QVERIFY(
            QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        prefs::open()->clear();
    }

    void cleanup() { stopApp(); }

    void firstStartWalksThroughOnboarding()
    {
        QVERIFY(!prefs::readBool(prefs::hasCompletedOnboardingKey));
        startApp();
        const QString window = waitForWindow(20000);
        QVERIFY2(!window.isEmpty(), "the onboarding window did not appear on first start");
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});

        // Return presses the default button: Next four times, then Get started. The presses queue up
        // in order, and each one's page change is done before the program reads the next.
        QStringList presses{QStringLiteral("key"), QStringLiteral("--clearmodifiers")};
        for (int press = 0; press < 5; ++press)
            presses.append(QStringLiteral("Return"));
        xdotool(presses);
        QVERIFY(QTest::qWaitFor([] { return onboardingWindow().isEmpty(); }, 5000));
        QVERIFY(m_app.state() == QProcess::Running);
        stopApp();

        QVERIFY(prefs::readBool(prefs::hasCompletedOnboardingKey));
        // The default list plus the one suggestion whose zone text it lacks.
        const QJsonArray saved =
            QJsonDocument::fromJson(prefs::open()->value(prefs::savedCitiesKey).toByteArray()).array();
        QVERIFY(!saved.isEmpty());
        const QJsonObject last = saved.last().toObject();
        QCOMPARE(last.value(QStringLiteral("name")).toString(), QStringLiteral("Lviv"));
        QCOMPARE(last.value(QStringLiteral("timeZoneID")).toString(), QStringLiteral("Europe/Kiev"));
    }

    void nextStartShowsNoOnboarding()
    {
        QVERIFY(prefs::readBool(prefs::hasCompletedOnboardingKey));
        // With a panel on the bus the program registers its item as it launches, just before it
        // decides about the first-start window and hands that window its models.
        TestWatcher watcher;
        QVERIFY(watcher.start());
        startApp();
        QVERIFY(watcher.waitForRegistrations(1, 10000));
        const QString item = watcher.registrations().constFirst().sender;
        // Past the first-start window's delay, two answers from the program: its event loop has run
        // past that delay's end, and whatever it showed then has gone out to the X server.
        QTest::qWait(AppDelegate::firstShowDelayMs);
        for (int pass = 0; pass < 2; ++pass) {
            const QDBusMessage status =
                watcher.getProperty(item, QStringLiteral("/StatusNotifierItem"),
                                    QStringLiteral("org.kde.StatusNotifierItem"), QStringLiteral("Status"));
            QCOMPARE(status.type(), QDBusMessage::ReplyMessage);
        }
        QVERIFY(m_app.state() == QProcess::Running);
        QVERIFY(onboardingWindow().isEmpty());
    }
};

QTEST_GUILESS_MAIN(OnboardingFirstStartTest)
#include "test_onboarding_first_start.moc"

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "AppDelegate.h"
#include "ClockState.h"
#include "DefaultCities.h"
#include "FakeLocationWeather.h"
#include "OnboardingView.h"
#include "PopoverWindow.h"
#include "Preferences.h"
#include "SystemLog.h"
#include "TestWatcher.h"
#include "WaitFor.h"
#include "WorldClockApp.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <algorithm>

using namespace hourglide;

namespace {

// Drives the first-run window through AppDelegate, first on a bare delegate and then inside a
// whole WorldClockApp, and judges it largely by the log. A sink installed once for the run puts
// the lines into m_lines, and the tests compare that list as a sequence, so the wording and the
// order of the lines both matter. Before a test, init() forgets the onboarding flag and builds new
// models and a delegate with short delays; the test then hands the models over and shows or awaits
// the window. The scene tests drop that delegate first, because the scene brings its own.
const QString launched = QStringLiteral("[Hourglide] AppDelegate.applicationDidFinishLaunching");
const QString calledWithout = QStringLiteral("[Hourglide] showOnboarding called. clock=false weather=false");
const QString calledWith = QStringLiteral("[Hourglide] showOnboarding called. clock=true weather=true");
const QString shown = QStringLiteral("[Hourglide] onboarding window shown");
const QString reused = QStringLiteral("[Hourglide] reusing existing visible window");
const QString closing = QStringLiteral("[Hourglide] windowWillClose");
// A prefix: the class name of the hidden window follows it, as in "orderOut existing visible
// window: QWidget".
const QString orderOut = QStringLiteral("[Hourglide] orderOut existing visible window: ");

// The same order of events as the real waits, in a fraction of the time; the scene test below checks
// that the scene's delegate has the real ones.
const AppDelegate::Delays shortDelays{20, 10, 30};

// Removes the key instead of writing false, so a test starts as a first launch does, with nothing
// stored; a missing key reads back as false.
void forgetOnboarding()
{
    prefs::open()->remove(prefs::hasCompletedOnboardingKey);
}

} // namespace

class TestAppDelegate final : public QObject {
    Q_OBJECT

private:
    // A fixed instant, given in UTC, so nothing here depends on when the tests run. It is declared
    // before the objects built on it and so outlives them.
    ManualClock m_clock{QDateTime::fromString(QStringLiteral("2026-05-23T21:41:30Z"), Qt::ISODate)};
    // The log sink appends here through a captured this, so a line logged at any point of a test
    // counts, including those from timers.
    QStringList m_lines;
    std::unique_ptr<ClockState> m_clockState;
    FakeLocationWeather m_weather;
    std::unique_ptr<AppDelegate> m_delegate;

    // Runs the event loop while it waits, so the delegate's timers can fire. A timeout gives
    // nullptr, which the caller has to verify.
    QWidget* waitForWindow()
    {
        if (!QTest::qWaitFor([this] { return m_delegate->onboardingWindow() != nullptr; }, 3000))
            return nullptr;
        return m_delegate->onboardingWindow();
    }

private Q_SLOTS:
    void initTestCase()
    {
        platform::setSystemLogSink([this](const QString& line) { m_lines.append(line); });
    }

    void init()
    {
        // An earlier test may have stored the flag as true, and with it set a launch opens no
        // window.
        forgetOnboarding();
        m_lines.clear();
        m_clockState = std::make_unique<ClockState>(m_clock);
        m_weather = makeFakeLocationWeather();
        m_delegate = std::make_unique<AppDelegate>();
        m_delegate->setDelays(shortDelays);
    }

    void cleanup()
    {
        // The delegate was handed plain pointers to the two models, which the test owns, so it
        // goes before them.
        m_delegate.reset();
        m_weather = {};
        m_clockState.reset();
        for (QWidget* window : QApplication::topLevelWidgets())
            window->deleteLater();
        // deleteLater() alone would leave the windows until an event loop gets to them. Sending
        // the deletions now keeps a still visible window from being hidden, and logged, in the
        // next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void completedOnboardingShowsNothing()
    {
        QVERIFY(prefs::writeBool(prefs::hasCompletedOnboardingKey, true));
        m_delegate->handOver(m_clockState.get(), m_weather.model.get());
        m_delegate->applicationDidFinishLaunching();
        QCOMPARE(platform::ApplicationDelegate::shared(), m_delegate.get());
        // Long enough for the first show and two retries, 20 + 2 × 10 = 40 ms, so a window that
        // was still to come would have been logged by now.
        QTest::qWait(shortDelays.firstShowMs + 2 * shortDelays.retryMs);
        QCOMPARE(m_lines, QStringList{launched});
        QVERIFY(!m_delegate->onboardingWindow());
    }

    void firstLaunchWaitsForTheModels()
    {
        m_delegate->applicationDidFinishLaunching();
        // One such line could come from the first attempt alone; the second proves that the
        // delegate tries again while it has no models.
        QVERIFY(QTest::qWaitFor([this] { return m_lines.count(calledWithout) >= 2; }));
        QVERIFY(!m_delegate->onboardingWindow());
        QCOMPARE(m_lines.first(), launched);

        m_delegate->handOver(m_clockState.get(), m_weather.model.get());
        QVERIFY(waitForWindow());
        QCOMPARE(m_lines.mid(m_lines.size() - 2), (QStringList{calledWith, shown}));
        // Accounts for the whole log: the launch line, the attempts without models and the final
        // two. With two such attempts that is 1 + 2 + 2 = 5, so a stray line fails here.
        QCOMPARE(m_lines.size(), 1 + m_lines.count(calledWithout) + 2);
    }

    void theWindowIsTheWelcomeWindow()
    {
        m_delegate->handOver(m_clockState.get(), m_weather.model.get());
        // Called directly, without a launch, it creates the window before it returns, so the
        // checks below need no wait.
        m_delegate->showOnboarding();
        QWidget* window = m_delegate->onboardingWindow();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Welcome to Hourglide"));
        QCOMPARE(window->size(), QSize(500, 560));
        // Equal minimum and maximum sizes mean that the user cannot resize the window.
        QCOMPARE(window->minimumSize(), window->maximumSize());
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY(flags & Qt::WindowTitleHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(window->findChild<OnboardingView*>());
        // Centred (give or take the frame the window system draws around it).
        const QPoint offCentre =
            window->frameGeometry().center() - QGuiApplication::primaryScreen()->availableGeometry().center();
        // The sum of both distances: an offset of 3,-4 gives 7 and passes, 5,4 gives 9 and fails.
        QVERIFY2(offCentre.manhattanLength() <= 8,
                 qPrintable(QStringLiteral("%1,%2").arg(offCentre.x()).arg(offCentre.y())));

        // The window starts above all others and gives that up after the raisedMs delay. The flag
        // is read from the native window, where it takes effect.
        QVERIFY(window->windowHandle()->flags() & Qt::WindowStaysOnTopHint);
        QVERIFY(QTest::qWaitFor(
            [window] { return !(window->windowHandle()->flags() & Qt::WindowStaysOnTopHint); }));
        QVERIFY(!(window->windowFlags() & Qt::WindowStaysOnTopHint));
        // Changing the flags through QWidget hides a window, so this checks that dropping the hint
        // left it on screen.
        QVERIFY(window->isVisible());
    }

    void aVisibleWindowIsReused()
    {
        m_delegate->handOver(m_clockState.get(), m_weather.model.get());
        m_delegate->showOnboarding();
        QWidget* first = m_delegate->onboardingWindow();
        m_lines.clear();
        m_delegate->showOnboarding();
        QCOMPARE(m_lines, (QStringList{calledWith, reused}));
        QCOMPARE(m_delegate->onboardingWindow(), first);
    }

    void otherWindowsAreHiddenFirst()
    {
        m_delegate->handOver(m_clockState.get(), m_weather.model.get());
        auto* popover = new PopoverWindow([] { return new QLabel(QStringLiteral("content")); });
        popover->popUp();
        auto* plain = new QWidget;
        plain->show();
        // Not shown at any time, so it must not appear among the logged windows below.
        auto* hidden = new QWidget;
        Q_UNUSED(hidden);
        m_delegate->showOnboarding();

        QCOMPARE(m_lines.first(), calledWith);
        QCOMPARE(m_lines.last(), shown);
        // Cuts off the first and last line, which were checked above; of four lines the middle two
        // remain.
        QStringList hiddenLines = m_lines.mid(1, m_lines.size() - 2);
        // The order in which the windows are hidden is not part of the rule. The sort is
        // case-sensitive, which puts "QWidget" before "hourglide::PopoverWindow".
        hiddenLines.sort();
        QCOMPARE(hiddenLines, (QStringList{orderOut + "QWidget", orderOut + "hourglide::PopoverWindow"}));
        QVERIFY(!popover->isVisible());
        QVERIFY(!plain->isVisible());
    }

    void closingTheWindowDropsIt()
    {
        m_delegate->handOver(m_clockState.get(), m_weather.model.get());
        m_delegate->showOnboarding();
        m_lines.clear();
        QVERIFY(m_delegate->onboardingWindow()->close());
        QCOMPARE(m_lines, QStringList{closing});
        QVERIFY(!m_delegate->onboardingWindow());
        // Closing the window early does not count as finishing, so a later launch may show it
        // again.
        QVERIFY(!prefs::readBool(prefs::hasCompletedOnboardingKey));

        // Shown again later: a fresh window.
        m_delegate->showOnboarding();
        QVERIFY(m_delegate->onboardingWindow());
        QCOMPARE(m_lines.last(), shown);
    }

    void finishingTheFlowRecordsIt()
    {
        m_delegate->handOver(m_clockState.get(), m_weather.model.get());
        m_delegate->showOnboarding();
        auto* view = m_delegate->onboardingWindow()->findChild<OnboardingView*>();
        QVERIFY(view);
        // Stops as soon as the window is gone, since the view was found inside it, and after
        // totalSteps + 1 presses at the latest, so a flow that does not end fails the check below
        // instead of looping.
        for (int i = 0; i < OnboardingView::totalSteps + 1 && m_delegate->onboardingWindow(); ++i)
            view->next();
        QVERIFY(!m_delegate->onboardingWindow());
        QVERIFY(prefs::readBool(prefs::hasCompletedOnboardingKey));
        QCOMPARE(m_lines.last(), closing);
    }

    // A settings file that cannot be read: said once at launch, no first-run window (at every start
    // it would come back), and nothing written over the file.
    void sceneWithAnUnreadableSettingsFile_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: a folder in its place
        QTest::addColumn<QString>("reason");
        // The first two lines would pass as settings; "my notes" has no key and value, and that
        // makes the file unreadable.
        QTest::addRow("not settings")
            << QByteArray("[General]\nsavedCities_v1=[]\nmy notes\n") << "not a settings file";
        QTest::addRow("a folder") << QByteArray() << "not a regular file";
    }
    void sceneWithAnUnreadableSettingsFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        // The scene builds a delegate and a clock state of its own, so the ones from init() leave
        // before the settings file changes under them.
        m_delegate.reset();
        m_clockState.reset();
        const QString path = prefs::filePath();
        // Runs on every way out, including a failed check, which returns early. The path may hold
        // a folder or a file, so both are removed; otherwise later tests would meet the unreadable
        // settings.
        const auto restore = qScopeGuard([&path] {
            QDir(path).removeRecursively();
            QFile::remove(path);
        });
        QFile::remove(path);
        if (content.isEmpty()) {
            QVERIFY(QDir().mkpath(path));
        } else {
            // The inner scope closes the file, so its content is on disk before the app reads it.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }

        TestWatcher watcher;
        QVERIFY(watcher.start());
        FakeLocationWeather weather = makeFakeLocationWeather();
        WorldClockApp app(m_clock, std::move(weather.model));
        app.delegate()->setDelays(shortDelays);
        app.launch();
        QTest::qWait(shortDelays.firstShowMs + 2 * shortDelays.retryMs);
        // The warning comes before the launch line, and the exact list also rules out a second
        // warning and any attempt to show the window.
        QCOMPARE(m_lines,
                 (QStringList{QStringLiteral("[Hourglide] cannot read the settings file '%1': %2; using the "
                                             "default cities, and changes are not saved")
                                  .arg(path, reason),
                              launched}));
        QVERIFY(!app.delegate()->onboardingWindow());
        QCOMPARE(app.clock()->cities().size(), defaultCities().size());

        // The city is added in memory, but saving it must fail, since a successful save would
        // replace the content that the last checks compare.
        app.clock()->addCity(QStringLiteral("Tokyo"), QStringLiteral("Asia/Tokyo"), QString());
        QVERIFY(app.clock()->lastSaveFailed());
        QCOMPARE(m_lines.size(), 2); // the failed save is no news
        if (content.isEmpty()) {
            QVERIFY(QFileInfo(path).isDir());
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), content);
        }
    }

    void sceneFirstLaunchInOrder()
    {
        m_delegate.reset();
        TestWatcher watcher;
        QVERIFY(watcher.start());
        FakeLocationWeather weather = makeFakeLocationWeather();
        WorldClockApp app(m_clock, std::move(weather.model));
        const AppDelegate::Delays delays = app.delegate()->delays();
        // Read before setDelays() replaces them; the other tests run with the short ones and would
        // not notice a change in the real waits.
        QCOMPARE(delays.firstShowMs, 300);
        QCOMPARE(delays.retryMs, 200);
        QCOMPARE(delays.raisedMs, 600);
        // The scene hands the models over as it launches, before any of these waits ends: the order
        // below is the same with the real ones.
        app.delegate()->setDelays(shortDelays);
        app.launch();
        HOURGLIDE_WAIT_COMPARE(m_lines.size(), 3);
        QCOMPARE(m_lines, (QStringList{launched, calledWith, shown}));
        QVERIFY(app.delegate()->onboardingWindow()->isVisible());

        // Welcome from the panel menu while the popover is open: the popover goes first.
        app.delegate()->onboardingWindow()->close();
        app.openPopover();
        QVERIFY(app.popover()->isVisible());
        m_lines.clear();
        const QList<QAction*> actions = app.menu()->actions();
        const auto welcome = std::find_if(actions.begin(), actions.end(), [](QAction* action) {
            return action->text() == QLatin1String("Welcome");
        });
        QVERIFY(welcome != actions.end());
        (*welcome)->trigger();
        // Compared straight after the trigger, with no wait: the popover is hidden and the window
        // shown within the call.
        QCOMPARE(m_lines, (QStringList{calledWith, orderOut + "hourglide::PopoverWindow", shown}));
        QVERIFY(!app.popover()->isVisible());

        // The popover's own Welcome button reaches the same delegate through the scene.
        app.delegate()->onboardingWindow()->close();
        app.openPopover();
        m_lines.clear();
        auto* welcomeButton = app.popover()->findChild<QAbstractButton*>(QStringLiteral("welcomeButton"));
        QVERIFY(welcomeButton);
        QTest::mouseClick(welcomeButton, Qt::LeftButton);
        QCOMPARE(m_lines, (QStringList{QStringLiteral("[Hourglide] Welcome button tapped. shared=true"),
                                       calledWith, orderOut + "hourglide::PopoverWindow", shown}));
        QVERIFY(!app.popover()->isVisible());
        QVERIFY(app.delegate()->onboardingWindow()->isVisible());
    }
};

// This main creates a QApplication, which the widgets in these tests need.
QTEST_MAIN(TestAppDelegate)
#include "test_app_delegate.moc"

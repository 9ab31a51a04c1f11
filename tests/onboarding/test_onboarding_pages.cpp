// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "BuildConfig.h"
#include "ClockState.h"
#include "FakeLocationWeather.h"
#include "LaunchAtLogin.h"
#include "LaunchAtLoginCard.h"
#include "LocationStatusCard.h"
#include "MenuBarImitation.h"
#include "OnboardingView.h"
#include "Preferences.h"
#include "Screenshots.h"
#include "SystemLog.h"
#include "ToggleSwitch.h"

#include <QBoxLayout>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace hourglide;
using platform::LaunchAtLogin;

namespace {

// Walks the onboarding view through its five steps, 0 to 4, with a fake location service and a
// temporary configuration folder behind it. Before each test, and each data row, init() builds
// fresh fixtures and shows the view; cleanup() takes them down again. A test moves forward with
// goTo(), changes state through the fake or a mouse click, then looks widgets up by object name
// and compares what they show. Log lines gather in one shared list that init() empties, so a test
// sees only its own.
QStringList texts(QWidget* root, const QString& objectName)
{
    QStringList out;
    // The search goes through the whole tree below root and also returns hidden labels, so callers
    // pass a single page, not the view.
    for (QLabel* label : root->findChildren<QLabel*>(objectName))
        out.append(label->text());
    return out;
}

} // namespace

class OnboardingPagesTest final : public QObject {
    Q_OBJECT

private:
    // Kept as a member because XDG_CONFIG_HOME points into it for the whole test; replacing or
    // destroying it deletes the folder from disk.
    std::unique_ptr<QTemporaryDir> m_config;
    std::unique_ptr<ClockState> m_clock;
    FakeLocationWeather m_weather;
    // The view is given a reference to this object, so the view has to go before this is replaced
    // or reset.
    std::unique_ptr<LaunchAtLogin> m_login;
    std::unique_ptr<OnboardingView> m_view;
    QStringList m_log;

    // Needs m_clock, m_weather and m_login to be set already. Waiting for exposure matters because
    // isVisible() and the geometry checks mean nothing on a view that was never shown.
    void showView()
    {
        m_view = std::make_unique<OnboardingView>(m_clock.get(), m_weather.model.get(), *m_login, [] {});
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    }

    QWidget* page(const char* name) const { return m_view->findChild<QWidget*>(QLatin1String(name)); }
    QWidget* locationCard() const { return m_view->findChild<LocationStatusCard*>(); }
    ToggleSwitch* loginSwitch() const
    {
        return m_view->findChild<ToggleSwitch*>(QStringLiteral("launchAtLoginSwitch"));
    }
    QString loginStatus() const
    {
        return m_view->findChild<QLabel*>(QStringLiteral("launchAtLoginStatus"))->text();
    }
    // Moves forward only: from step 0, goTo(3) calls next() three times, while a target at or
    // below the current step does nothing.
    void goTo(int step)
    {
        while (m_view->step() < step)
            m_view->next();
    }
    // Changes the value at the fake manager, the source, and runs the event loop until the model
    // reports it. Checks that follow can then rely on the model having the new value.
    void setPermission(int value)
    {
        m_weather.manager->changeAuthorization(value);
        QTRY_COMPARE(m_weather.model->authorizationStatus(), value);
    }
    // Does nothing unless the environment names a folder, so ordinary runs write no images. The
    // name "0-welcome" ends up as onboarding-0-welcome.png.
    void screenshot(const QString& name)
    {
        const QString dir = qEnvironmentVariable("HOURGLIDE_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        // save() does not create folders, so the path has to exist first; mkpath() also succeeds
        // when it is already there.
        QDir().mkpath(dir);
        QVERIFY(m_view->grab().save(dir + QStringLiteral("/onboarding-") + name + QStringLiteral(".png"),
                                    "PNG", fastPngQuality));
    }

private Q_SLOTS:
    // One sink serves the whole run. It captures this and appends to m_log, which is why init()
    // clears the list rather than installing a new sink.
    void initTestCase()
    {
        platform::setSystemLogSink([this](const QString& line) { m_log.append(line); });
    }

    // Order matters here: the environment comes first, then the objects the view depends on, and
    // the view last.
    void init()
    {
        m_config = std::make_unique<QTemporaryDir>();
        // Set before anything below is created, so that a lookup of the configuration folder lands
        // in the temporary one and not in the home folder of whoever runs the tests.
        qputenv("XDG_CONFIG_HOME", m_config->path().toUtf8());
        // Keeps the desktop the tests happen to run on from influencing the results.
        qunsetenv("XDG_CURRENT_DESKTOP");
        m_log.clear();
        prefs::open()->clear();
        m_login = std::make_unique<LaunchAtLogin>(LaunchAtLogin::Store::AutostartEntry);
        m_clock = std::make_unique<ClockState>();
        m_weather = makeFakeLocationWeather(LocationWeather::NotDetermined);
        showView();
    }

    void cleanup()
    {
        // The view holds on to nothing that is gone if it is destroyed first: it was built with
        // pointers to the clock and the weather model and a reference to the login object.
        m_view.reset();
        m_login.reset();
        m_weather = {};
        m_clock.reset();
    }

    // Qt Test runs pageHeads() once per row, with init() and cleanup() around each, so every row
    // starts again from step 0.
    void pageHeads_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("bullets");
        QTest::addRow("welcome") << 0 << "Plan locally with global teams" << 4;
        QTest::addRow("location") << 1 << "Allow location access" << 3;
        // Zero means the page has no label named "bullet" at all.
        QTest::addRow("cities") << 2 << "Pick your starting cities" << 0;
        QTest::addRow("menu bar") << 3 << "Look in your menu bar" << 3;
        QTest::addRow("ready") << 4 << "You're ready" << 3;
    }

    // Finds the current page by what is visible, not by its expected name, so the title check also
    // proves that the step leads to the right page.
    void pageHeads()
    {
        QFETCH(int, step);
        QFETCH(QString, title);
        QFETCH(int, bullets);
        goTo(step);
        const QStringList names{"welcome", "location", "cities", "menubar", "ready"};
        // Only a starting value in case no page matches; the title comparison below then decides.
        QWidget* shown = m_view->findChildren<QWidget*>().value(0);
        // isVisible() is true only when all ancestors are visible too, so a page that exists but
        // is not the current one is passed over.
        for (QWidget* candidate : m_view->findChildren<QWidget*>())
            if (candidate->objectName().endsWith(QLatin1String("Page")) && candidate->isVisible())
                shown = candidate;
        QCOMPARE(texts(shown, QStringLiteral("pageTitle")), QStringList{title});
        QCOMPARE(texts(shown, QStringLiteral("bullet")).size(), bullets);
        // A QLabel guesses the format by default and would render text that looks like markup.
        // Every label with text must therefore be set to plain text explicitly.
        for (QLabel* label : shown->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                QCOMPARE(label->textFormat(), Qt::PlainText);
        // The names are indexed by step, so their order has to follow the page order; step 3 gives
        // "3-menubar".
        screenshot(QString::number(step) + QLatin1Char('-') + names[step]);
    }

    void welcomeTexts()
    {
        // value(0) yields an empty string when the label is missing, so the comparison fails
        // instead of reading past the end of the list.
        QCOMPARE(
            texts(page("welcomePage"), QStringLiteral("pageExplanation")).value(0),
            QStringLiteral("Hourglide lives in your menu bar so you can answer \"what time is it for them?\" "
                           "without leaving the app you're in."));
        // The extra parentheses keep the commas inside the braces from being taken as separators
        // between macro arguments.
        QCOMPARE(texts(page("welcomePage"), QStringLiteral("bullet")),
                 (QStringList{"Your cities sorted by current time zone, always",
                              "Two-month calendar with ISO week numbers",
                              "Meeting slider with business-hours overlap",
                              "Local weather for where you actually are"}));
    }

    // The view is handed a real clock, yet the sample has to match a literal, so it must not
    // follow the current time.
    void menuBarSampleIsFixed()
    {
        goTo(3);
        auto* sample = m_view->findChild<QLabel*>(QStringLiteral("sampleLabel"));
        QCOMPARE(sample->text(), QStringLiteral("Sat May 23 | 23:41 [14:12]"));
        auto* imitation = m_view->findChild<MenuBarImitation*>();
        // Only as wide as its content, not the page.
        QVERIFY(imitation->width() < page("menuBarPage")->width());
        QCOMPARE(imitation->width(), imitation->sizeHint().width());
    }

    // An empty symbol stands for no card and an empty button for a card without one. Restricted
    // and denied share one look, as do the two authorized values; 5 and -1 lie outside the known
    // range on either side and must hide the card.
    void locationCardPerPermission_data()
    {
        QTest::addColumn<int>("permission");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("button");
        QTest::addRow("not determined") << 0 << "questionmark.circle.fill"
                                        << "Location not yet requested"
                                        << "Enable location";
        QTest::addRow("restricted") << 1 << "xmark.circle.fill"
                                    << "Location access denied"
                                    << "Open Settings";
        QTest::addRow("denied") << 2 << "xmark.circle.fill"
                                << "Location access denied"
                                << "Open Settings";
        QTest::addRow("authorized always") << 3 << "checkmark.circle.fill"
                                           << "Location access granted"
                                           << "";
        QTest::addRow("when in use") << 4 << "checkmark.circle.fill"
                                     << "Location access granted"
                                     << "";
        QTest::addRow("no location service") << 5 << ""
                                             << ""
                                             << "";
        QTest::addRow("negative") << -1 << ""
                                  << ""
                                  << "";
    }

    void locationCardPerPermission()
    {
        QFETCH(int, permission);
        QFETCH(QString, symbol);
        QFETCH(QString, text);
        QFETCH(QString, button);
        // The page must be current before visibility is checked: on a hidden page isVisible()
        // would be false for every permission.
        goTo(1);
        setPermission(permission);
        QCOMPARE(locationCard()->isVisible(), !symbol.isEmpty());
        // Icon, title and bullets stay whatever the card does.
        QCOMPARE(texts(page("locationPage"), QStringLiteral("bullet")).size(), 3);
        if (symbol.isEmpty()) {
            // No card leaves no gap for it: the bullets follow the explanation at the page's spacing.
            auto* explanation = page("locationPage")->findChild<QLabel*>(QStringLiteral("pageExplanation"));
            QWidget* bullets = page("locationPage")->findChild<QWidget*>(QStringLiteral("bulletList"));
            // QRect::bottom() is top + height - 1, hence the extra 1. An explanation at top 100
            // with height 40 has bottom 139, so bullets at 156 give 156 - 139 - 1 = 16. The retry
            // gives the layout time to settle after the card is hidden.
            QTRY_COMPARE(bullets->geometry().top() - explanation->geometry().bottom() - 1, 16);
            return;
        }
        QCOMPARE(
            m_view->findChild<QLabel*>(QStringLiteral("locationCardSymbol"))->property("symbol").toString(),
            symbol);
        QCOMPARE(m_view->findChild<QLabel*>(QStringLiteral("locationCardText"))->text(), text);
        auto* action = m_view->findChild<QPushButton*>(QStringLiteral("locationCardButton"));
        QCOMPARE(action->isVisible(), !button.isEmpty());
        if (!button.isEmpty())
            QCOMPARE(action->text(), button);
        const auto content = locationCardContent(permission);
        // Orange for 0, red for 1 and 2, green for 3 and 4. The rows for 5 and -1 have returned
        // above, so content is not dereferenced for them and -1 cannot slip into the red case.
        QCOMPARE(content->symbolColor, permission == 0   ? QColor(255, 149, 0)
                                       : permission <= 2 ? QColor(255, 59, 48)
                                                         : QColor(40, 205, 65));
        // One picture per look is enough: 1 looks like 2, and 3 looks like 4.
        if (permission == 0 || permission == 2 || permission == 4)
            screenshot(QStringLiteral("1-location-card-%1").arg(permission));
    }

    void aCardBuiltBeforeItsPageIsNoWindowOfItsOwn()
    {
        // Pages build the card first and place it afterwards; until then it must not show on screen.
        LocationStatusCard card(m_weather.model.get());
        QVERIFY(!card.isVisible());
        QWidget holder;
        auto* layout = new QVBoxLayout(&holder);
        // Adding the card to the layout makes holder its parent, so it appears together with
        // holder.
        layout->addWidget(&card);
        holder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&holder));
        QVERIFY(card.isVisible());
        // Holder stays visible throughout, so from here on only the card's own reaction to the
        // permission can hide it or bring it back.
        setPermission(5);
        QVERIFY(!card.isVisible());
        setPermission(LocationWeather::Denied);
        QVERIFY(card.isVisible());
        // The card lives on the stack and was declared before holder, so holder is destroyed first
        // and would delete it as a child. Taking it out of the layout and clearing its parent
        // leaves the destruction to the scope.
        layout->removeWidget(&card);
        card.setParent(nullptr);
    }

    void enableLocationAsksAndTheCardTurnsGreen()
    {
        goTo(1);
        auto* action = m_view->findChild<QPushButton*>(QStringLiteral("locationCardButton"));
        QTest::mouseClick(action, Qt::LeftButton);
        // The click is handled before mouseClick() returns, so the counter can be read at once.
        // Exactly one request may go out, and asking must not move on to the next page.
        QCOMPARE(m_weather.manager->permissionRequests, 1);
        QCOMPARE(m_view->step(), 1);
        // The user allows access in the system prompt while the page is open.
        setPermission(LocationWeather::AuthorizedWhenInUse);
        QCOMPARE(m_view->findChild<QLabel*>(QStringLiteral("locationCardText"))->text(),
                 QStringLiteral("Location access granted"));
        // The button found before the change is checked again here, so the card has to update that
        // widget and not replace it.
        QVERIFY(!action->isVisible());
    }

    // The desktop value can be a colon-separated list, so "ubuntu:GNOME" must be recognised by its
    // GNOME entry. An empty command means there is no settings page to open.
    void openSettingsOnlyOnDesktopsThatHaveOne_data()
    {
        QTest::addColumn<QString>("desktop");
        QTest::addColumn<QStringList>("command");
        QTest::addRow("GNOME") << "GNOME" << QStringList{"gnome-control-center", "location"};
        QTest::addRow("Ubuntu") << "ubuntu:GNOME" << QStringList{"gnome-control-center", "location"};
        QTest::addRow("KDE: nothing") << "KDE" << QStringList{};
        QTest::addRow("unset: nothing") << "" << QStringList{};
    }

    void openSettingsOnlyOnDesktopsThatHaveOne()
    {
        QFETCH(QString, desktop);
        QFETCH(QStringList, command);
        QCOMPARE(locationSettingsCommand(desktop), command);
    }

    // A pending approval wins over the enabled flag: with both true the line still asks for
    // approval.
    void readyCardStatusLine_data()
    {
        QTest::addColumn<bool>("approval");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("line");
        QTest::addRow("approval first") << true << true << "Approve in System Settings → Login Items";
        QTest::addRow("approval pending") << true << false << "Approve in System Settings → Login Items";
        QTest::addRow("enabled") << false << true << "Hourglide will start automatically";
        QTest::addRow("off") << false << false << "You can change this any time in System Settings";
    }

    void readyCardStatusLine()
    {
        QFETCH(bool, approval);
        QFETCH(bool, enabled);
        QFETCH(QString, line);
        QCOMPARE(launchAtLoginStatusText(approval, enabled), line);
    }

    void switchCreatesAndRemovesTheEntry()
    {
        goTo(4);
        // Autostart entries live in the autostart folder below XDG_CONFIG_HOME, which init()
        // points at the temporary folder.
        const QString entry = m_config->path() + QStringLiteral("/autostart/") + QLatin1String(build::appID) +
                              QStringLiteral(".desktop");
        QVERIFY(!loginSwitch()->isChecked());
        QCOMPARE(loginStatus(), QStringLiteral("You can change this any time in System Settings"));
        QTest::mouseClick(loginSwitch(), Qt::LeftButton);
        QVERIFY(loginSwitch()->isChecked());
        // Checked right after the click without waiting, so the entry has to be written and
        // removed synchronously.
        QVERIFY(QFile::exists(entry));
        QCOMPARE(loginStatus(), QStringLiteral("Hourglide will start automatically"));
        screenshot(QStringLiteral("4-ready-switch-on"));
        QTest::mouseClick(loginSwitch(), Qt::LeftButton);
        QVERIFY(!loginSwitch()->isChecked());
        QVERIFY(!QFile::exists(entry));
        QVERIFY(m_log.isEmpty());
    }

    void switchSpringsBackWhenRegistrationFails()
    {
        goTo(4);
        // A file where the autostart folder should be: writing the entry fails, also for root.
        QFile blocker(m_config->path() + QStringLiteral("/autostart"));
        // Opening for writing creates the empty file; no folder of the same name can then be made.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QTest::mouseClick(loginSwitch(), Qt::LeftButton);
        QVERIFY(!loginSwitch()->isChecked());
        QCOMPARE(loginStatus(), QStringLiteral("You can change this any time in System Settings"));
        QCOMPARE(m_log.size(), 1);
        // Only the start of the line is compared, because the reason after the colon depends on
        // the error.
        QVERIFY(m_log.first().startsWith(QStringLiteral("[Hourglide] LaunchAtLogin set(true) failed: ")));
    }

    void approvalPendingShowsTheSettingsButton()
    {
        // Inside a sandbox whose portal last said the user has yet to allow it.
        m_view.reset();
        // The view was reset first because it had been given a reference to the object replaced
        // here; showView() then builds one on the new object.
        m_login = std::make_unique<LaunchAtLogin>(LaunchAtLogin::Store::Portal,
                                                  LaunchAtLogin::Status::RequiresApproval);
        showView();
        goTo(4);
        QCOMPARE(loginStatus(), QStringLiteral("Approve in System Settings → Login Items"));
        // While approval is pending, the settings button takes the place of the switch.
        QVERIFY(!loginSwitch()->isVisible());
        auto* settings = m_view->findChild<QPushButton*>(QStringLiteral("loginItemsSettingsButton"));
        QVERIFY(settings->isVisible());
        QCOMPARE(settings->text(), QStringLiteral("Open Settings"));
        screenshot(QStringLiteral("4-ready-approval"));

        // A reopened window shows the same: nothing re-reads the status without a set() call.
        OnboardingView again(m_clock.get(), m_weather.model.get(), *m_login, [] {});
        // goTo() drives m_view only, so this second view is stepped by hand: four calls lead from
        // step 0 to 4. It is never shown, which is why its text is compared and not its
        // visibility.
        again.next();
        again.next();
        again.next();
        again.next();
        QCOMPARE(again.findChild<QLabel*>(QStringLiteral("launchAtLoginStatus"))->text(),
                 QStringLiteral("Approve in System Settings → Login Items"));
    }
};

// Widgets need a full QApplication, which this macro creates before running the tests.
QTEST_MAIN(OnboardingPagesTest)
#include "test_onboarding_pages.moc"

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "AppDelegate.h"
#include "DesktopHost.h"
#include "FakeGnomeShell.h"
#include "LabelPlaceNote.h"
#include "MenuBarPage.h"
#include "PanelSceneFixture.h"
#include "PopoverContent.h"
#include "Preferences.h"
#include "Screenshots.h"
#include "TestInstants.h"
#include "WaitFor.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace hourglide;

using hourglide::test::utc;

// GNOME Shell with its AppIndicator extension installed but off, as a fake shell on the private bus:
// the window that stands in for the panel and the first-run page offer "Show in the top bar", and
// pressing it brings the extension's watcher, which takes the item.
class TestStandInOffer final : public QObject {
    Q_OBJECT

private:
    ManualClock m_clock{utc("2026-05-23T21:41:30Z")};
    std::unique_ptr<FakeGnomeShell> m_shell;
    std::unique_ptr<TestWatcher> m_watcher;
    std::unique_ptr<WorldClockApp> m_app;

    // The stand-in window's note, once the shell's answer is in.
    LabelPlaceNote* standInNote() const
    {
        PopoverContent* window = m_app->window();
        return window ? window->findChild<LabelPlaceNote*>() : nullptr;
    }

    void launch()
    {
        // No test waits the real ten seconds for a panel.
        m_app = test::launchScene(m_clock, std::chrono::milliseconds(0));
        QVERIFY(m_app->window());
    }

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("XDG_CURRENT_DESKTOP", "GNOME");
        prefs::writeBool(prefs::hasCompletedOnboardingKey, true);
    }

    void init()
    {
        m_shell = std::make_unique<FakeGnomeShell>();
        m_watcher = std::make_unique<TestWatcher>();
        // As the real extension does: its watcher comes up as it is turned on.
        m_shell->onEnabled = [this] { QVERIFY(m_watcher->start()); };
    }

    void cleanup()
    {
        m_app.reset();
        m_watcher.reset();
        m_shell.reset();
    }

    void theButtonBringsTheTray()
    {
        m_shell->states = {{FakeGnomeShell::debianID, 6}};
        QVERIFY(m_shell->start());
        launch();
        HOURGLIDE_WAIT_VERIFY(standInNote() && standInNote()->isVisibleTo(m_app->window()) &&
                              standInNote()->turnOnButton()->isVisibleTo(m_app->window()));
        LabelPlaceNote* note = standInNote();
        QCOMPARE(note->turnOnButton()->text(), QStringLiteral("Show in the top bar"));
        QCOMPARE(note->hintLabel()->textFormat(), Qt::PlainText);
        QVERIFY(note->hintLabel()->text().contains(QLatin1String("turned off")));
        HOURGLIDE_WAIT_VERIFY(m_app->window()->isVisible());
        m_app->window()->grab().save(screenshotDir() + QStringLiteral("/stand-in-extension-off.png"), "PNG",
                                     fastPngQuality);

        QTest::mouseClick(note->turnOnButton(), Qt::LeftButton);
        QVERIFY(m_shell->calls.contains(QStringLiteral("EnableExtension ") + FakeGnomeShell::debianID) ||
                test::waitFor([&] {
                    return m_shell->calls.contains(QStringLiteral("EnableExtension ") +
                                                   FakeGnomeShell::debianID);
                }));
        // The late panel's path: the item registers with the new watcher, and the window goes.
        QVERIFY(test::waitUntilRegistered(*m_watcher, *m_app));
        HOURGLIDE_WAIT_COMPARE(m_app->panelItem()->host(), PanelItem::Host::StatusNotifier);
        QVERIFY(!m_app->window());
        QCOMPARE(m_app->panelItem()->desktopHost().id, QStringLiteral("gnome"));
    }

    void notInstalledNamesThePackage()
    {
        QVERIFY(m_shell->start());
        launch();
        HOURGLIDE_WAIT_VERIFY(standInNote() && standInNote()->isVisibleTo(m_app->window()));
        QVERIFY(
            standInNote()->hintLabel()->text().contains(QLatin1String("gnome-shell-extension-appindicator")));
        QVERIFY(!standInNote()->turnOnButton()->isVisibleTo(m_app->window()));
    }

    // The shell's error is its own text: shown as it is, never read as markup.
    void theShellsErrorIsPlainText()
    {
        m_shell->states = {{FakeGnomeShell::debianID, 3}};
        m_shell->error = QStringLiteral("<b>TypeError</b>: <a href='x'>this.foo</a> is undefined");
        QVERIFY(m_shell->start());
        launch();
        HOURGLIDE_WAIT_VERIFY(standInNote() && standInNote()->errorLabel()->isVisibleTo(m_app->window()));
        const QLabel* error = standInNote()->errorLabel();
        QCOMPARE(error->textFormat(), Qt::PlainText);
        QCOMPARE(error->text(), m_shell->error);
        QVERIFY(standInNote()->hintLabel()->text().contains(QLatin1String("cannot run")));
        QVERIFY(!standInNote()->turnOnButton()->isVisibleTo(m_app->window()));
    }

    // Elsewhere the stand-in window has nothing to say about a tray.
    void noShellNoNote()
    {
        qputenv("XDG_CURRENT_DESKTOP", "XFCE");
        launch();
        qputenv("XDG_CURRENT_DESKTOP", "GNOME");
        QVERIFY(standInNote());
        QVERIFY(!standInNote()->isVisibleTo(m_app->window()));
    }

    // The first-run page keeps its own texts and adds the line and the button below them.
    void thePageOffersItToo()
    {
        m_shell->states = {{FakeGnomeShell::debianID, 6}};
        QVERIFY(m_shell->start());
        launch();
        HOURGLIDE_WAIT_VERIFY(m_app->labelPlace()->offersTurningOn());
        m_app->delegate()->showOnboarding();
        QWidget* window = m_app->delegate()->onboardingWindow();
        QVERIFY(window);
        auto* page = window->findChild<MenuBarPage*>();
        QVERIFY(page && page->note());
        QCOMPARE(page->findChild<QLabel*>(QStringLiteral("pageTitle"))->text(),
                 QStringLiteral("Look in your menu bar"));
        QVERIFY(page->note()->isVisibleTo(page));
        QVERIFY(page->note()->turnOnButton()->isVisibleTo(page));
        QTest::mouseClick(page->note()->turnOnButton(), Qt::LeftButton);
        QVERIFY(test::waitUntilRegistered(*m_watcher, *m_app));
        // The line now says where the label is.
        HOURGLIDE_WAIT_VERIFY(page->note()->hintLabel()->text().contains(QLatin1String("top bar")) &&
                              !page->note()->turnOnButton()->isVisibleTo(page));
    }
};

QTEST_MAIN(TestStandInOffer)
#include "test_stand_in_offer.moc"

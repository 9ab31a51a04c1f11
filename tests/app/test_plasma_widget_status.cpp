// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "PanelItemBus.h"
#include "PlasmaWidgetPresence.h"
#include "WaitFor.h"

#include <QSaveFile>
#include <QStandardPaths>
#include <QTest>

using namespace hourglide;
using hourglide::platform::PlasmaWidgetPresence;

namespace {

void writeLayout(bool withWidget)
{
    QSaveFile file(PlasmaWidgetPresence::defaultLayoutFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(
        "[Containments][2][Applets][16]\nplugin=" +
        (withWidget ? PanelItem::plasmaWidgetID() : QStringLiteral("org.kde.plasma.digitalclock")).toUtf8() +
        "\n");
    QVERIFY(file.commit());
}

} // namespace

// With our widget in a Plasma panel the label shows there: the panel item steps back from the tray
// (Passive: Plasma keeps it among the hidden items) and comes back when the widget goes.
class TestPlasmaWidgetStatus final : public QObject {
    Q_OBJECT

private:
    test::PanelItemBus m_bus;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(QDir().mkpath(QFileInfo(PlasmaWidgetPresence::defaultLayoutFile()).absolutePath()));
    }
    // A Plasma session, as its desktop names itself.
    void init() { qputenv("XDG_CURRENT_DESKTOP", "KDE"); }
    void cleanup()
    {
        m_bus.reset();
        QFile::remove(PlasmaWidgetPresence::defaultLayoutFile());
        qunsetenv("XDG_CURRENT_DESKTOP");
    }

    void theTrayIconStepsAsideForTheWidget()
    {
        QDBusConnection shell =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("shell"));
        QVERIFY(shell.registerService(PlasmaWidgetPresence::shellService));
        writeLayout(true);
        m_bus.startWatcherAndApp();
        QCOMPARE(m_bus.itemProperty(QStringLiteral("Status")).toString(), QStringLiteral("Passive"));

        SignalRecorder recorder;
        QVERIFY(recorder.listen(m_bus.watcher->bus(), test::PanelItemBus::itemPath,
                                test::PanelItemBus::itemInterface, QStringLiteral("NewStatus")));
        m_bus.roundTrip();
        writeLayout(false);
        HOURGLIDE_WAIT_COMPARE(recorder.count(QStringLiteral("NewStatus")), 1);
        QCOMPARE(recorder.messages.last().arguments().value(0).toString(), QStringLiteral("Active"));
        QCOMPARE(m_bus.itemProperty(QStringLiteral("Status")).toString(), QStringLiteral("Active"));

        writeLayout(true);
        HOURGLIDE_WAIT_COMPARE(recorder.count(QStringLiteral("NewStatus")), 2);
        QCOMPARE(m_bus.itemProperty(QStringLiteral("Status")).toString(), QStringLiteral("Passive"));
        // Plasma has gone (another desktop now): the layout it left behind no longer counts.
        QVERIFY(shell.unregisterService(PlasmaWidgetPresence::shellService));
        HOURGLIDE_WAIT_COMPARE(recorder.count(QStringLiteral("NewStatus")), 3);
        QCOMPARE(m_bus.itemProperty(QStringLiteral("Status")).toString(), QStringLiteral("Active"));
        QDBusConnection::disconnectFromBus(QStringLiteral("shell"));
    }

    void theWidgetIsTheOneThePackageInstalls()
    {
        QCOMPARE(PanelItem::plasmaWidgetID(), QStringLiteral(HOURGLIDE_PLASMA_WIDGET_ID));
    }

    void withoutPlasmaTheItemStaysActive()
    {
        writeLayout(true);
        m_bus.startWatcherAndApp();
        QCOMPARE(m_bus.itemProperty(QStringLiteral("Status")).toString(), QStringLiteral("Active"));
    }

    // Another desktop's session, with Plasma's files and even its shell about: only Plasma's own
    // tray has the widget in place of the item.
    void onAnotherDesktopTheItemStaysActive()
    {
        qputenv("XDG_CURRENT_DESKTOP", "XFCE");
        QDBusConnection shell =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("shell"));
        QVERIFY(shell.registerService(PlasmaWidgetPresence::shellService));
        writeLayout(true);
        m_bus.startWatcherAndApp();
        QCOMPARE(m_bus.itemProperty(QStringLiteral("Status")).toString(), QStringLiteral("Active"));
        QVERIFY(!m_bus.app->panelItem()->plasmaWidget());
        QDBusConnection::disconnectFromBus(QStringLiteral("shell"));
    }
};

QTEST_MAIN(TestPlasmaWidgetStatus)
#include "test_plasma_widget_status.moc"

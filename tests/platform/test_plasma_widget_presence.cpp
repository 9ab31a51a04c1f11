// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "PlasmaWidgetPresence.h"

#include <QDBusConnection>
#include <QSaveFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using hourglide::platform::PlasmaWidgetPresence;

namespace {

// Used both for the layouts written and for the object under test, so the two cannot drift apart.
const QString widget = QStringLiteral("app.hourglide.Hourglide.PanelWidget");

// The panel has a plugin line of its own before the applet's, so a search that stops at the first
// plugin= would miss the widget.
QByteArray layoutWith(const QString& plugin)
{
    return "[Containments][2]\nformfactor=2\nplugin=org.kde.panel\n\n[Containments][2][Applets][16]"
           "\nimmutability=1\n"
           "plugin=" +
           plugin.toUtf8() + "\n";
}

// Written as plasmashell writes it: a new file put in place of the old one.
void writeLayout(const QString& path, const QByteArray& content)
{
    // Each commit renames a temporary file over the path. A watch held on the old file goes quiet
    // after that, so the repeated writes below also check that watching carries on with the new
    // file.
    QSaveFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    QVERIFY(file.commit());
}

} // namespace

// Whether plasmashell shows our widget: from its layout file while it is on the bus.
class TestPlasmaWidgetPresence final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void layoutHolds_data()
    {
        QTest::addColumn<QByteArray>("layout");
        QTest::addColumn<bool>("holds");
        QTest::addRow("in a panel") << layoutWith(widget) << true;
        // The line ending must not count as part of the id, whether it is \r\n or, as in the next
        // row, missing altogether.
        QTest::addRow("with a carriage return") << QByteArray("plugin=" + widget.toUtf8() + "\r\n") << true;
        QTest::addRow("the last line, unterminated") << QByteArray("x=1\nplugin=" + widget.toUtf8()) << true;
        QTest::addRow("another widget") << layoutWith("org.kde.plasma.digitalclock") << false;
        // The value has to match to its end; a prefix comparison would take this widget for ours.
        QTest::addRow("a widget whose id starts like ours") << layoutWith(widget + "Extra") << false;
        // The text contains "plugin=" and our id in full, but not at the start of the line, so a
        // plain substring search would wrongly accept it.
        QTest::addRow("our id under another key")
            << QByteArray("wallpaperplugin=" + widget.toUtf8() + "\n") << false;
        QTest::addRow("empty") << QByteArray() << false;
    }
    void layoutHolds()
    {
        QFETCH(QByteArray, layout);
        QFETCH(bool, holds);
        QCOMPARE(PlasmaWidgetPresence::layoutHolds(layout, widget), holds);
    }

    void followsTheShellAndItsLayout()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("plasma-org.kde.plasma.desktop-appletsrc"));
        // Written before the object exists, so only the missing bus name can be what keeps the
        // widget absent at first.
        writeLayout(path, layoutWith(widget));

        // Without plasmashell on the bus the file is an old one: nothing shows the widget.
        PlasmaWidgetPresence presence(widget, QDBusConnection::sessionBus(), path);
        QSignalSpy changed(&presence, &PlasmaWidgetPresence::presenceChanged);
        QVERIFY(!presence.isPresent());

        // A second, named connection plays plasmashell. It has its own identity on the bus, so the
        // name's coming and going is announced as if by another process.
        QDBusConnection shell =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("shell"));
        QVERIFY(shell.registerService(PlasmaWidgetPresence::shellService));
        // Runs the event loop until the signal comes. Bus signals and file notices arrive only
        // through that loop, so checking right after the registration would be too early.
        QVERIFY(changed.wait());
        QVERIFY(presence.isPresent());

        writeLayout(path, layoutWith("org.kde.plasma.digitalclock"));
        QVERIFY(changed.wait());
        QVERIFY(!presence.isPresent());
        writeLayout(path, layoutWith(widget));
        QVERIFY(changed.wait());
        QVERIFY(presence.isPresent());

        QVERIFY(shell.unregisterService(PlasmaWidgetPresence::shellService));
        QVERIFY(changed.wait());
        QVERIFY(!presence.isPresent());
        // Shell up, widget removed, widget back, shell gone: four changes and four signals, so
        // none was repeated for an unchanged state.
        QCOMPARE(changed.size(), 4);
        // Qt keeps connections by name for the whole process. The next test opens "shell" again
        // and would otherwise be handed this one.
        QDBusConnection::disconnectFromBus(QStringLiteral("shell"));
    }

    void aLayoutWrittenLaterCounts()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("plasma-org.kde.plasma.desktop-appletsrc"));
        QDBusConnection shell =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("shell"));
        QVERIFY(shell.registerService(PlasmaWidgetPresence::shellService));
        // The folder exists but the file does not, so watching the file alone would have nothing
        // to hold on to. The object must start as absent and still notice the file when it
        // appears.
        PlasmaWidgetPresence presence(widget, QDBusConnection::sessionBus(), path);
        QVERIFY(!presence.isPresent());
        QSignalSpy changed(&presence, &PlasmaWidgetPresence::presenceChanged);
        // A first start of Plasma: the file comes after us.
        writeLayout(path, layoutWith(widget));
        QVERIFY(changed.wait());
        QVERIFY(presence.isPresent());
        QDBusConnection::disconnectFromBus(QStringLiteral("shell"));
    }
};

// The two tests that follow the shell need a running session bus; without one, registering the
// service fails.
QTEST_GUILESS_MAIN(TestPlasmaWidgetPresence)
#include "test_plasma_widget_presence.moc"

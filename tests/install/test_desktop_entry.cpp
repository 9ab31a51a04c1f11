// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

// The desktop entry, the AppStream metadata and the icons as the build makes them for installing,
// checked against the program they describe: the names that tie them together must agree, or docks
// show a generic icon, software centres list nothing and the entry starts nothing.
namespace {

const QString program = QStringLiteral(HOURGLIDE_BINARY);
const QString appID = QStringLiteral(HOURGLIDE_APP_ID);

// The keys of the [Desktop Entry] group.
QHash<QString, QString> desktopEntry()
{
    QFile file(QStringLiteral(HOURGLIDE_DESKTOP_FILE));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QHash<QString, QString> keys;
    bool inEntry = false;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('['))) {
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (inEntry && equals > 0 && !line.startsWith(QLatin1Char('#')))
            keys.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return keys;
}

QDomDocument metainfo()
{
    QFile file(QStringLiteral(HOURGLIDE_METAINFO_FILE));
    QDomDocument document;
    if (file.open(QIODevice::ReadOnly))
        document.setContent(&file);
    return document;
}

QString output(const QString& command, const QStringList& arguments)
{
    QProcess process;
    process.start(command, arguments);
    if (!process.waitForFinished(10000))
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

} // namespace

class TestDesktopEntry final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void entryStartsTheInstalledProgram()
    {
        const auto entry = desktopEntry();
        QCOMPARE(entry.value(QStringLiteral("Type")), QStringLiteral("Application"));
        // The first word of Exec is looked up on PATH, where the program is installed by its file name.
        QCOMPARE(entry.value(QStringLiteral("Exec")).section(QLatin1Char(' '), 0, 0),
                 QFileInfo(program).fileName());
        QVERIFY(entry.value(QStringLiteral("Terminal"), QStringLiteral("false")) == QLatin1String("false"));
        QCOMPARE(entry.value(QStringLiteral("Icon")), appID);
        const QStringList categories = entry.value(QStringLiteral("Categories")).split(QLatin1Char(';'));
        QVERIFY(categories.contains(QLatin1String("Utility")));
        QVERIFY(categories.contains(QLatin1String("Clock")));
    }

    // Window managers match a window to its entry by the X11 class; Wayland compositors by the app id,
    // which Qt takes from the desktop file name, so both must be the id the entry is installed under.
    void windowClassIsTheEntrysStartupClass()
    {
        const QString startupClass = desktopEntry().value(QStringLiteral("StartupWMClass"));
        QCOMPARE(QFileInfo(QStringLiteral(HOURGLIDE_DESKTOP_FILE)).completeBaseName(), startupClass);

        QProcess app;
        app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        app.start(program, {QStringLiteral("window")});
        QVERIFY(app.waitForStarted());
        const QString pid = QString::number(app.processId());
        QString windowClass;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                const QStringList windows = output(QStringLiteral("xdotool"),
                                                   {QStringLiteral("search"), QStringLiteral("--pid"), pid})
                                                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
                for (const QString& window : windows) {
                    // WM_CLASS(STRING) = "instance", "class"
                    const QString property = output(
                        QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("WM_CLASS")});
                    const QRegularExpressionMatch match =
                        QRegularExpression(QStringLiteral("= \"[^\"]*\", \"([^\"]*)\"")).match(property);
                    if (match.hasMatch())
                        windowClass = match.captured(1);
                }
                return !windowClass.isEmpty();
            }(),
            10000);
        app.terminate();
        QVERIFY(app.waitForFinished(5000));
        QCOMPARE(windowClass, startupClass);
    }

    void metainfoNamesTheEntryAndTheProgram()
    {
        const QDomElement component = metainfo().documentElement();
        QCOMPARE(component.attribute(QStringLiteral("type")), QStringLiteral("desktop-application"));
        QCOMPARE(component.firstChildElement(QStringLiteral("id")).text(), appID);
        QCOMPARE(component.firstChildElement(QStringLiteral("launchable")).text(),
                 QFileInfo(QStringLiteral(HOURGLIDE_DESKTOP_FILE)).fileName());
        QCOMPARE(component.firstChildElement(QStringLiteral("provides"))
                     .firstChildElement(QStringLiteral("binary"))
                     .text(),
                 QFileInfo(program).fileName());
    }

    // Software centres show the newest release as the version; it must be the program's.
    void newestReleaseIsTheProgramsVersion()
    {
        const QDomElement releases =
            metainfo().documentElement().firstChildElement(QStringLiteral("releases"));
        const QDomElement newest = releases.firstChildElement(QStringLiteral("release"));
        QVERIFY(!newest.isNull());
        QCOMPARE(QStringLiteral("hourglide ") + newest.attribute(QStringLiteral("version")),
                 output(program, {QStringLiteral("--version")}));
        QDate previous;
        for (QDomElement release = newest; !release.isNull();
             release = release.nextSiblingElement(QStringLiteral("release"))) {
            const QDate date = QDate::fromString(release.attribute(QStringLiteral("date")), Qt::ISODate);
            QVERIFY2(date.isValid(), qPrintable(release.attribute(QStringLiteral("version"))));
            QVERIFY2(previous.isNull() || date <= previous, "releases are listed newest first");
            previous = date;
        }
    }

    void iconIsRenderedAtEverySize_data()
    {
        QTest::addColumn<int>("size");
        for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
            QTest::addRow("%dx%d", size, size) << size;
    }

    // Each PNG has its folder's size and shows the mark: opaque in the middle, not an empty square.
    void iconIsRenderedAtEverySize()
    {
        QFETCH(int, size);
        const QImage image(QStringLiteral(HOURGLIDE_ICON_DIR "/%1x%1/apps/%2.png").arg(size).arg(appID));
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), QSize(size, size));
        QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0); // the mark's rounded corner
    }
};

QTEST_GUILESS_MAIN(TestDesktopEntry)
#include "test_desktop_entry.moc"

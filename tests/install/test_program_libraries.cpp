// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

// What each of the three programs loads, as the system's dynamic loader lists it: `hourglide` starts
// without a display's libraries and without the network's or the bus's; the programs under libexec
// have what their commands need. And `hourglide` without them says so instead of running anything.
namespace {

QStringList loadedLibraries(const QString& program)
{
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {program});
    if (!ldd.waitForFinished(10000) || ldd.exitCode() != 0)
        return {};
    QStringList names;
    static const QRegularExpression name(QStringLiteral("^\\s*(\\S+)"));
    for (const QString& line : QString::fromLocal8Bit(ldd.readAllStandardOutput()).split(u'\n')) {
        if (const auto match = name.match(line); match.hasMatch())
            names.append(match.captured(1));
    }
    return names;
}

} // namespace

class ProgramLibrariesTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void libraries_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("library");
        QTest::addColumn<bool>("loaded");
        const QString commandLine = QStringLiteral(HOURGLIDE_BINARY);
        const QString connecting = QStringLiteral(HOURGLIDE_CONNECT_BINARY);
        const QString panel = QStringLiteral(HOURGLIDE_PANEL_BINARY);
        for (const char* library : {"libQt6Gui", "libQt6Widgets", "libQt6Svg"})
            QTest::addRow("hourglide, %s", library) << commandLine << QString::fromLatin1(library) << false;
#ifndef HOURGLIDE_SANITIZED
        // The sanitizers' checks of dynamic types reach every class of the weather library (their
        // type information sits in one generated file), the location service's bus client among
        // them; without them the linker leaves the network and the bus out.
        for (const char* library : {"libQt6Network", "libQt6DBus"})
            QTest::addRow("hourglide, %s", library) << commandLine << QString::fromLatin1(library) << false;
#endif
        QTest::addRow("hourglide, libQt6Core") << commandLine << QStringLiteral("libQt6Core") << true;
        for (const char* library : {"libQt6Gui", "libQt6Widgets", "libQt6Svg"})
            QTest::addRow("connecting, %s", library) << connecting << QString::fromLatin1(library) << false;
        for (const char* library : {"libQt6Network", "libQt6DBus"})
            QTest::addRow("connecting, %s", library) << connecting << QString::fromLatin1(library) << true;
        QTest::addRow("panel, libQt6Widgets") << panel << QStringLiteral("libQt6Widgets") << true;
    }

    void libraries()
    {
        QFETCH(QString, program);
        QFETCH(QString, library);
        QFETCH(bool, loaded);
        const QStringList names = loadedLibraries(program);
        QVERIFY2(!names.isEmpty(), qPrintable(QStringLiteral("ldd lists nothing for ") + program));
        const bool found = std::any_of(names.cbegin(), names.cend(), [&library](const QString& name) {
            return name.startsWith(library + QStringLiteral(".so"));
        });
        QVERIFY2(found == loaded, qPrintable(names.join(u' ')));
    }

    // A copy of `hourglide` alone, as a broken install would leave it: the commands it hands over
    // end with one line naming what is missing, and those it runs itself still work.
    void withoutTheProgramsBesideIt_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("missing");
        QTest::addRow("weather") << QStringList{QStringLiteral("weather"), QStringLiteral("--coordinate"),
                                                QStringLiteral("45.8,15.97")}
                                 << QStringLiteral("hourglide-connect");
        QTest::addRow("open") << QStringList{QStringLiteral("open")} << QStringLiteral("hourglide-connect");
        QTest::addRow("window") << QStringList{QStringLiteral("window")} << QStringLiteral("hourglide-panel");
        QTest::addRow("panel clock") << QStringList{} << QStringLiteral("hourglide-panel");
    }

    void withoutTheProgramsBesideIt()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, missing);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("bin"))));
        const QString copy = folder.filePath(QStringLiteral("bin/hourglide"));
        QVERIFY(QFile::copy(QStringLiteral(HOURGLIDE_BINARY), copy));
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(environment);
        process.start(copy, arguments);
        QVERIFY(process.waitForFinished(10000));
        const QString error = QString::fromLocal8Bit(process.readAllStandardError());
        const QString prefix = arguments.isEmpty() ? QStringLiteral("hourglide: ")
                                                   : QStringLiteral("hourglide: %1: ").arg(arguments.first());
        QVERIFY2(error.startsWith(prefix + QStringLiteral("cannot start '")), qPrintable(error));
        QVERIFY2(error.contains(missing + QStringLiteral("': ")), qPrintable(error));
        QCOMPARE(error.count(u'\n'), 1);
        QCOMPARE(process.exitCode(), 1);

        process.start(
            copy, {QStringLiteral("label"), QStringLiteral("--at"), QStringLiteral("2026-05-23T21:41:00Z")});
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitCode(), 0);
        QVERIFY(process.readAllStandardOutput().startsWith("Sat May 23 | 23:41"));
    }
};

QTEST_GUILESS_MAIN(ProgramLibrariesTest)
#include "test_program_libraries.moc"

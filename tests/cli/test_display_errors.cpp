// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Starts the built program with a controlled environment and compares its exit state and exact
// output with what each row expects. A row picks a display fault, the test turns it into
// environment variables and the matching error text, and run() hands back what the process did in
// a Run. The defaults here are what a timed-out program reports: CrashExit and -1 differ from the
// expected values, so a hang fails the comparisons.
struct Run {
    QProcess::ExitStatus status = QProcess::CrashExit;
    int exitCode = -1;
    QString out;
    QString err;
};

// A TCP port that answers as X display number N would (6000 + N); listening but never replying, or
// closed again so a connection is refused.
std::unique_ptr<QTcpServer> displayPort()
{
    auto server = std::make_unique<QTcpServer>();
    // Ports 6090 to 6199 stand for displays 90 to 199, away from the low numbers real X servers
    // commonly use. A port already taken makes listen() fail and the next one is tried.
    for (quint16 port = 6090; port < 6200; ++port) {
        if (server->listen(QHostAddress::LocalHost, port))
            return server;
    }
    // Null when no port in the range could be bound; the caller has to check before using it.
    return nullptr;
}

QString displayName(const QTcpServer& server)
{
    return QStringLiteral("127.0.0.1:%1").arg(server.serverPort() - 6000);
}

} // namespace

// The programs that open windows, started where no display can be reached: one line and exit code 1,
// never Qt's abort; and every command's --help without a display at all.
class TestDisplayErrors final : public QObject {
    Q_OBJECT

    QTemporaryDir m_runtime;

    Run run(const QStringList& arguments, const QMap<QString, QString>& display)
    {
        // The tester's own desktop must not leak in: an inherited display could be reached, and an
        // inherited QT_QPA_PLATFORM such as offscreen would need none.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
        // A relative WAYLAND_DISPLAY is looked up in this directory, so 'wayland-missing' finds no
        // socket in the fresh temporary one.
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        env.insert(QStringLiteral("HOURGLIDE_DISPLAY_TIMEOUT_MS"), QStringLiteral("300"));
        // Inserted last so a caller's values win: the silent case replaces the time-out of 300
        // with 50.
        for (auto it = display.begin(); it != display.end(); ++it)
            env.insert(it.key(), it.value());
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(HOURGLIDE_BINARY), arguments);
        Run result;
        // The event loop runs so a listening display port stays served.
        if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 10000)) {
            // The process is reaped before the QProcess goes out of scope, and the untouched
            // result is returned.
            process.kill();
            process.waitForFinished();
            return result;
        }
        return {process.exitStatus(), process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_runtime.isValid()); }

    // Two ways to start a window times four faults makes eight rows; the prefix is what differs
    // between the two in the expected message.
    void unreachableDisplayIsOneLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("cause");
        for (const QString& display : {QStringLiteral("refused"), QStringLiteral("silent"),
                                       QStringLiteral("missing Wayland socket"), QStringLiteral("both")}) {
            QTest::addRow("panel app, %s", qPrintable(display)) << QStringList{} << "hourglide: " << display;
            QTest::addRow("window, %s", qPrintable(display))
                << QStringList{"window"} << "hourglide: window: " << display;
        }
    }
    void unreachableDisplayIsOneLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, prefix);
        QFETCH(QString, display);
        const std::unique_ptr<QTcpServer> port = displayPort();
        QVERIFY(port);
        // The name is taken while the server listens, since serverPort() is 0 after close() and
        // would give display -6000.
        const QString x = displayName(*port);
        if (display != u"silent")
            port->close();
        QMap<QString, QString> environment;
        QString names;
        if (display == u"missing Wayland socket" || display == u"both") {
            environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-missing"));
            names = QStringLiteral("WAYLAND_DISPLAY='wayland-missing'");
        }
        if (display != u"missing Wayland socket") {
            environment.insert(QStringLiteral("DISPLAY"), x);
            names +=
                (names.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("DISPLAY='%1'").arg(x);
        }
        if (display == u"silent") {
            names += QStringLiteral(" does not answer");
            // The answer never comes, so the whole time-out is waited out: keep it short.
            environment.insert(QStringLiteral("HOURGLIDE_DISPLAY_TIMEOUT_MS"), QStringLiteral("50"));
        }

        const Run result = run(arguments, environment);
        QCOMPARE(result.status, QProcess::NormalExit);
        // The whole of standard error is compared, so a second line from Qt or the program fails
        // the test too.
        QCOMPARE(result.err, prefix + QStringLiteral("cannot connect to the display (%1)\n").arg(names));
        QCOMPARE(result.exitCode, 1);
        QCOMPARE(result.out, QString());
    }

    void everyHelpWorksWithoutADisplay_data()
    {
        QTest::addColumn<QString>("command");
        const Run usage = run({"--help"}, {});
        QCOMPARE(usage.exitCode, 0);
        // Every command `hourglide --help` lists, so a new one is covered too.
        static const QRegularExpression line(QStringLiteral("^  ([a-z]+)  "),
                                             QRegularExpression::MultilineOption);
        auto matches = line.globalMatch(usage.out);
        while (matches.hasNext()) {
            const QString command = matches.next().captured(1);
            QTest::addRow("%s", qPrintable(command)) << command;
        }
        // Holds the usage text to the layout the pattern reads, two spaces before the name, so a
        // changed layout can't quietly leave the list without rows.
        QVERIFY(usage.out.contains(u"\n  window "));
    }
    void everyHelpWorksWithoutADisplay()
    {
        QFETCH(QString, command);
        // Both variables are set, so a command that tried to connect before printing its help
        // would have something to fail on and complain about.
        const Run result = run({command, QStringLiteral("--help")},
                               {{QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-missing")},
                                {QStringLiteral("DISPLAY"), QStringLiteral("127.0.0.1:99")}});
        QCOMPARE(result.status, QProcess::NormalExit);
        QCOMPARE(result.err, QString());
        QCOMPARE(result.exitCode, 0);
        QVERIFY2(result.out.startsWith(QStringLiteral("Usage: hourglide ") + command),
                 qPrintable(result.out));
    }
};

QTEST_GUILESS_MAIN(TestDisplayErrors)
#include "test_display_errors.moc"

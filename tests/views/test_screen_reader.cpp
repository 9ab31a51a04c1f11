// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

// The real program under Xvfb with the accessibility bus, read the way a screen reader reads it: the
// tree over AT-SPI holds every city row as one sentence, the day cells, the overlap table, the
// slider's time and the link; pressing "Remove city" through its action opens the panel, whose
// buttons each name their city.
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

namespace {

struct Node {
    QString role;
    QString name;
    QString description;
};

QList<Node> parseTree(const QString& text)
{
    QList<Node> nodes;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() >= 3)
            nodes.append({fields[0], fields[1], fields[2]});
    }
    return nodes;
}

int countMatching(const QList<Node>& nodes, const QString& role, const QRegularExpression& name)
{
    int count = 0;
    for (const Node& node : nodes) {
        if (node.role == role && name.match(node.name).hasMatch())
            ++count;
    }
    return count;
}

const QString launcher = QStringLiteral("/usr/libexec/at-spi-bus-launcher");

} // namespace

class TestScreenReader final : public QObject {
    Q_OBJECT

private:
    QProcess m_bus;
    QProcess m_app;
    QList<Node> m_main;
    QList<Node> m_removePanel;

private Q_SLOTS:
    void initTestCase()
    {
        const QString python =
            QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
        if (!QFileInfo::exists(launcher) || python.isEmpty())
            QSKIP("needs at-spi2-core and python3-pyatspi (make deps installs them)");
        m_bus.start(launcher, {QStringLiteral("--launch-immediately")});
        QVERIFY(m_bus.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(
            QDBusConnection::sessionBus().interface()->isServiceRegistered(QStringLiteral("org.a11y.Bus")),
            10000);

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        m_app.setProcessEnvironment(env);
        m_app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_app.start(QStringLiteral(HOURGLIDE_PROGRAM), {QStringLiteral("window")});
        QVERIFY(m_app.waitForStarted());

        QProcess walker;
        walker.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        walker.start(python, {QStringLiteral(HOURGLIDE_TREE_SCRIPT), QStringLiteral("Remove city")});
        QVERIFY(walker.waitForFinished(40000));
        if (walker.exitCode() == 77)
            QSKIP("needs python3-pyatspi (make deps installs it)");
        QCOMPARE(walker.exitCode(), 0);
        const QStringList parts =
            QString::fromUtf8(walker.readAllStandardOutput()).split(QStringLiteral("\n---\n"));
        QCOMPARE(parts.size(), 2);
        m_main = parseTree(parts[0]);
        m_removePanel = parseTree(parts[1]);
    }

    void cleanupTestCase()
    {
        for (QProcess* process : {&m_app, &m_bus}) {
            if (process->state() == QProcess::NotRunning)
                continue;
            process->terminate();
            if (!process->waitForFinished(5000))
                process->kill();
        }
    }

    void found_data()
    {
        QTest::addColumn<bool>("panel");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("count");
        const QString row = QStringLiteral(
            "^%1, (Today|Tomorrow|Yesterday)( \\(\\w{3}\\))?, \\d\\d:\\d\\d, \\d{1,2}:\\d\\d [AP]M, %2, "
            "([+-]\\d+(:\\d\\d)?h|local|anchor), (in working hours|outside working hours|weekend)$");
        QTest::addRow("a city row reads as one sentence")
            << false << "push button" << row.arg(QStringLiteral("Bangalore"), QStringLiteral("Asia/Kolkata"))
            << 1;
        QTest::addRow("every city row")
            << false << "push button" << row.arg(QStringLiteral("[^,]+"), QStringLiteral("\\S+")) << 14;
        QTest::addRow("today's cell") << false << "table cell"
                                      << "^\\w+day \\d+ \\w+ \\d{4}, today$" << 1;
        QTest::addRow("overlap table") << false << "table"
                                       << "^Working hours overlap$" << 1;
        QTest::addRow("its 24 hours") << false << "table cell"
                                      << "^\\d\\d:00, \\d+ of 14 cities in working hours$" << 24;
        QTest::addRow("month arrows name their month") << false << "push button"
                                                       << "^(Previous|Next) month, \\w+ \\d{4}$" << 2;
        QTest::addRow("slider") << false << "slider"
                                << "^Meeting start$" << 1;
        QTest::addRow("link") << false << "link"
                              << "^\\S+\\.\\S+$" << 1;
        QTest::addRow("brand mark") << false << "image"
                                    << "^Hourglide$" << 1;
        QTest::addRow("remove buttons name their city") << true << "push button"
                                                        << "^Remove (?!city$).+" << 14;
        QTest::addRow("remove Bangalore") << true << "push button"
                                          << "^Remove Bangalore$" << 1;
        QTest::addRow("footer says the panel is open") << true << "push button"
                                                       << "^Done removing$" << 1;
    }

    void found()
    {
        QFETCH(bool, panel);
        QFETCH(QString, role);
        QFETCH(QString, name);
        QFETCH(int, count);
        const QList<Node>& nodes = panel ? m_removePanel : m_main;
        QCOMPARE(countMatching(nodes, role, QRegularExpression(name)), count);
    }

    // Two months of four to six weeks each: seven days for every week number read.
    void everyWeekHasItsSevenDays()
    {
        const int days = countMatching(m_main, QStringLiteral("table cell"),
                                       QRegularExpression(QStringLiteral("^\\w+day \\d+ \\w+ \\d{4}")));
        const int weeks =
            countMatching(m_main, QStringLiteral("label"), QRegularExpression(QStringLiteral("^week \\d+$")));
        QVERIFY(weeks >= 8 && weeks <= 12);
        QCOMPARE(days, 7 * weeks);
    }

    void sliderTellsTheTime()
    {
        for (const Node& node : std::as_const(m_main)) {
            if (node.role == QLatin1String("slider"))
                QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d, current$"))
                             .match(node.description)
                             .hasMatch(),
                         qPrintable(node.description));
        }
    }
};

QTEST_MAIN(TestScreenReader)
#include "test_screen_reader.moc"

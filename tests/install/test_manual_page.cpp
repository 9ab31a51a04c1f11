// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

// The manual page against what the program says in --help: every command has its section there,
// every option of a command is described in that section, and nothing is described that the
// program no longer has. When this fails after a change to the commands, update hourglide.1.in.
namespace {

const QString program = QStringLiteral(HOURGLIDE_BINARY);

// The program's answer to arguments, asked once per run of the test.
QString helpText(const QStringList& arguments)
{
    static QHash<QStringList, QString> answers;
    if (const auto known = answers.constFind(arguments); known != answers.constEnd())
        return *known;
    QProcess process;
    process.start(program, arguments);
    QString text;
    if (process.waitForFinished(10000) && process.exitCode() == 0)
        text = QString::fromUtf8(process.readAllStandardOutput());
    answers.insert(arguments, text);
    return text;
}

// The lines of the block that follows a heading such as "Options:" in a help text, up to the next
// blank line.
QStringList block(const QString& help, const QString& heading)
{
    QStringList lines;
    bool inBlock = false;
    for (const QString& line : help.split(QLatin1Char('\n'))) {
        if (line == heading) {
            inBlock = true;
            continue;
        }
        if (inBlock && line.trimmed().isEmpty())
            break;
        if (inBlock)
            lines.append(line);
    }
    return lines;
}

QStringList commandNames()
{
    QStringList names;
    static const QRegularExpression row(QStringLiteral("^  ([a-z][a-z-]*) "));
    for (const QString& line : block(helpText({QStringLiteral("--help")}), QStringLiteral("Commands:"))) {
        if (const auto match = row.match(line); match.hasMatch())
            names.append(match.captured(1));
    }
    return names;
}

// Long options a help text lists, with their dashes: "--at".
QStringList longOptions(const QString& help)
{
    QStringList options;
    static const QRegularExpression row(QStringLiteral("^  (?:-[A-Za-z], )?(--[a-z][a-z-]*)"));
    for (const QString& line : block(help, QStringLiteral("Options:"))) {
        if (const auto match = row.match(line); match.hasMatch())
            options.append(match.captured(1));
    }
    return options;
}

QStringList positionalNames(const QString& help)
{
    QStringList names;
    static const QRegularExpression row(QStringLiteral("^  (\\S+)"));
    for (const QString& line : block(help, QStringLiteral("Arguments:"))) {
        if (const auto match = row.match(line); match.hasMatch())
            names.append(match.captured(1));
    }
    return names;
}

// The manual page's text with roff's escaped minus signs made plain, split into its command
// sections (".SS name ...") keyed by name; the rest is under "".
QHash<QString, QString> manualSections()
{
    QFile file(QStringLiteral(HOURGLIDE_MAN_PAGE));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QHash<QString, QString> sections;
    QString current;
    bool inCommands = false;
    for (QString line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        line.replace(QLatin1String("\\-"), QLatin1String("-"));
        if (line.startsWith(QLatin1String(".SH "))) {
            inCommands = line == QLatin1String(".SH COMMANDS");
            current.clear();
        } else if (inCommands && line.startsWith(QLatin1String(".SS "))) {
            current = line.mid(4).section(QLatin1Char(' '), 0, 0);
            sections[current] += line + QLatin1Char('\n');
            continue;
        }
        sections[current] += line + QLatin1Char('\n');
    }
    return sections;
}

// Options a section describes in its own entries (".TP" followed by the option).
QStringList describedOptions(const QString& section)
{
    QStringList options;
    const QStringList lines = section.split(QLatin1Char('\n'));
    static const QRegularExpression option(QStringLiteral("(--[a-z][a-z-]*)"));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines.at(i - 1) != QLatin1String(".TP"))
            continue;
        for (const auto& match : option.globalMatch(lines.at(i)))
            options.append(match.captured(1));
    }
    return options;
}

} // namespace

class TestManualPage final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(!commandNames().isEmpty(), "hourglide --help lists no commands");
        QVERIFY(!manualSections().isEmpty());
    }

    void everyCommandIsDescribed_data()
    {
        QTest::addColumn<QString>("command");
        for (const QString& name : commandNames())
            QTest::addRow("%s", qPrintable(name)) << name;
    }

    void everyCommandIsDescribed()
    {
        QFETCH(QString, command);
        const QString help = helpText({command, QStringLiteral("--help")});
        QVERIFY2(!help.isEmpty(), "hourglide COMMAND --help failed");
        const auto sections = manualSections();
        QVERIFY2(sections.contains(command), qPrintable(QStringLiteral("no '.SS %1' section").arg(command)));
        const QString section = sections.value(command);
        const QString heading = section.section(QLatin1Char('\n'), 0, 0);

        const QStringList described = describedOptions(section);
        for (const QString& option : longOptions(help)) {
            if (option == QLatin1String("--help"))
                continue;
            QVERIFY2(heading.contains(option),
                     qPrintable(QStringLiteral("the '%1' heading does not show %2").arg(command, option)));
            QVERIFY2(described.contains(option),
                     qPrintable(QStringLiteral("no .TP entry for %2 under '%1'").arg(command, option)));
        }
        for (const QString& positional : positionalNames(help)) {
            QVERIFY2(
                heading.contains(positional),
                qPrintable(QStringLiteral("the '%1' heading does not show %2").arg(command, positional)));
        }
    }

    // A section or an option entry for something the program does not have is a stale page.
    void nothingIsDescribedThatTheProgramLacks()
    {
        const QStringList commands = commandNames();
        const auto sections = manualSections();
        for (auto it = sections.begin(); it != sections.end(); ++it) {
            if (it.key().isEmpty())
                continue;
            QVERIFY2(commands.contains(it.key()),
                     qPrintable(QStringLiteral("section for unknown command '%1'").arg(it.key())));
            const QStringList options = longOptions(helpText({it.key(), QStringLiteral("--help")}));
            for (const QString& option : describedOptions(it.value())) {
                QVERIFY2(options.contains(option),
                         qPrintable(QStringLiteral("'%1' has no option %2").arg(it.key(), option)));
            }
        }
    }

    void programOptionsAreDescribed()
    {
        const QString general = manualSections().value(QString());
        const QStringList described = describedOptions(general);
        static const QRegularExpression option(QStringLiteral("^  (--[a-z][a-z-]*)"));
        int seen = 0;
        for (const QString& line : helpText({QStringLiteral("--help")}).split(QLatin1Char('\n'))) {
            const auto match = option.match(line);
            if (!match.hasMatch())
                continue;
            ++seen;
            QVERIFY2(described.contains(match.captured(1)), qPrintable(match.captured(1)));
        }
        QVERIFY2(seen > 0, "hourglide --help lists no options of its own");
    }

    // The page says which version it documents.
    void titleNamesTheProgramsVersion()
    {
        const QString general = manualSections().value(QString());
        const QString version =
            helpText({QStringLiteral("--version")}).trimmed().section(QLatin1Char(' '), 1);
        QVERIFY(!version.isEmpty());
        QVERIFY2(general.contains(QStringLiteral("\"Hourglide %1\"").arg(version)), qPrintable(version));
    }
};

QTEST_GUILESS_MAIN(TestManualPage)
#include "test_manual_page.moc"

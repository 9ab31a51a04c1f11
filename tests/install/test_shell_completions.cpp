// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

// The generated completions, run in the real shells, against what the program says in --help.
namespace {

const QString program = QStringLiteral(HOURGLIDE_BINARY);
const QString completionDir = QStringLiteral(HOURGLIDE_COMPLETION_DIR);

// Only a normal exit with code 0 gives back the standard output. A timeout, a crash or another
// exit code gives a "<failed: ...>" text with the standard error in it, so a failed run cannot
// pass for an empty answer in the cases that expect nothing to be offered.
QString run(const QString& command, const QStringList& arguments)
{
    QProcess process;
    process.start(command, arguments);
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return QStringLiteral("<failed: %1>").arg(QString::fromLocal8Bit(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Shells and the help text may list the same names in different orders, so both sides of a
// comparison pass through here. Duplicates stay and still make the lists differ.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// What bash offers for a command line typed up to its end (a trailing space starts a new word).
QStringList bashCompletes(const QString& line)
{
    // Empty parts are kept: "hourglide label --at " splits into hourglide, label, --at and an
    // empty word, which is the one being completed, so COMP_CWORD becomes 3.
    QStringList words = line.split(QLatin1Char(' '));
    QString array;
    // The quotes keep an empty word as an array element. A word must not contain a single quote
    // itself, as it would end the quoting.
    for (const QString& word : words)
        array += QLatin1Char('\'') + word + QStringLiteral("' ");
    // Sets by hand the variables bash fills before it calls a completion function, then prints the
    // function's answer one entry per line. With an empty COMPREPLY, printf still writes one
    // newline, which skipping empty parts removes below.
    const QString script =
        QStringLiteral("source '%1/hourglide.bash'; COMP_WORDS=(%2); COMP_CWORD=%3; _hourglide; "
                       "printf '%s\\n' \"${COMPREPLY[@]}\"")
            .arg(completionDir, array)
            .arg(words.size() - 1);
    return sorted(run(QStringLiteral("bash"), {QStringLiteral("-c"), script})
                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts));
}

// fish works out the candidates itself for the line given to -C. It prints a description after a
// tab where there is one, so only the text before the first tab is kept. The line is put between
// single quotes and must not contain any.
QStringList fishCompletes(const QString& line)
{
    const QString script =
        QStringLiteral("source '%1/hourglide.fish'; complete -C'%2'").arg(completionDir, line);
    QStringList offered;
    for (const QString& row : run(QStringLiteral("fish"), {QStringLiteral("-c"), script})
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        offered.append(row.section(QLatin1Char('\t'), 0, 0));
    return sorted(offered);
}

// Collects the lines after the heading up to the next blank line. The heading must be the whole
// line; without it the list is empty.
QStringList helpBlock(const QStringList& arguments, const QString& heading)
{
    QStringList lines;
    bool inBlock = false;
    // The program answers the same each time: ask it once per run of the test.
    static QHash<QStringList, QString> answers;
    // A failed run's text is stored too, so it is not tried again.
    if (!answers.contains(arguments))
        answers.insert(arguments, run(program, arguments));
    for (const QString& line : answers.value(arguments).split(QLatin1Char('\n'))) {
        if (line == heading) {
            inBlock = true;
        } else if (inBlock && line.trimmed().isEmpty()) {
            break;
        } else if (inBlock) {
            lines.append(line);
        }
    }
    return lines;
}

QStringList commandNames()
{
    QStringList names;
    // Exactly two spaces, a lower-case name and a space: "  label  ..." gives label, while a
    // continuation line indented further does not match.
    static const QRegularExpression row(QStringLiteral("^  ([a-z][a-z-]*) "));
    for (const QString& line : helpBlock({QStringLiteral("--help")}, QStringLiteral("Commands:"))) {
        if (const auto match = row.match(line); match.hasMatch())
            names.append(match.captured(1));
    }
    return names;
}

QStringList longOptions(const QString& command)
{
    QStringList options;
    // The short form is optional and not captured: "  -h, --help  ..." gives --help. A row with
    // only a short option is left out.
    static const QRegularExpression row(QStringLiteral("^  (?:-[A-Za-z], )?(--[a-z][a-z-]*)"));
    for (const QString& line : helpBlock({command, QStringLiteral("--help")}, QStringLiteral("Options:"))) {
        if (const auto match = row.match(line); match.hasMatch())
            options.append(match.captured(1));
    }
    return sorted(options);
}

} // namespace

class TestShellCompletions final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before the other tests and stops them if it fails. With no commands, the loop in the
    // zsh test would check nothing and pass.
    void initTestCase() { QVERIFY2(!commandNames().isEmpty(), "hourglide --help lists no commands"); }

    void everyCommandCompletesItsOptions_data()
    {
        QTest::addColumn<QString>("shell");
        QTest::addColumn<QString>("command");
        for (const QString& shell : {QStringLiteral("bash"), QStringLiteral("fish")}) {
            for (const QString& name : commandNames())
                QTest::addRow("%s: %s", qPrintable(shell), qPrintable(name)) << shell << name;
        }
    }

    void everyCommandCompletesItsOptions()
    {
        QFETCH(QString, shell);
        QFETCH(QString, command);
        // The bare "--" is the start of every long option, so the shell's answer must equal the
        // command's whole list, --help included; one missing or one too many fails.
        const QString line = QStringLiteral("hourglide %1 --").arg(command);
        QCOMPARE(shell == QLatin1String("bash") ? bashCompletes(line) : fishCompletes(line),
                 longOptions(command));
    }

    void completes_data()
    {
        QTest::addColumn<QString>("shell");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("offered");
        for (const QString& shell : {QStringLiteral("bash"), QStringLiteral("fish")}) {
            const QByteArray s = shell.toLatin1();
            QTest::addRow("%s: a command from its start", s.data())
                << shell << QStringLiteral("hourglide citi") << QStringList{QStringLiteral("cities")};
            QTest::addRow("%s: two commands share a start", s.data())
                << shell << QStringLiteral("hourglide p") << QStringList{QStringLiteral("place")};
            QTest::addRow("%s: the program's own options", s.data())
                << shell << QStringLiteral("hourglide --")
                << QStringList{QStringLiteral("--help"), QStringLiteral("--version")};
            // Expected lists are compared as written here, while the shells' answers arrive
            // sorted, so a list with several entries has to be in sorted order.
            QTest::addRow("%s: one option from its start", s.data())
                << shell << QStringLiteral("hourglide label --lo")
                << QStringList{QStringLiteral("--location-zone")};
            QTest::addRow("%s: nothing, not file names, for an option's value", s.data())
                << shell << QStringLiteral("hourglide label --at ") << QStringList{};
            // "--a" is the start of label's --at, which would show up here if the options were not
            // kept apart by command.
            QTest::addRow("%s: another command's options are not offered", s.data())
                << shell << QStringLiteral("hourglide search --a") << QStringList{};
        }
    }

    void completes()
    {
        QFETCH(QString, shell);
        QFETCH(QString, line);
        QFETCH(QStringList, offered);
        QCOMPARE(shell == QLatin1String("bash") ? bashCompletes(line) : fishCompletes(line), offered);
    }

    void everyCommandCompletesInZsh()
    {
        // zsh is only parsed here: its completion system needs a terminal to run.
        const QString script = completionDir + QStringLiteral("/_hourglide");
        // With -n zsh reads the script without executing it and prints nothing when the syntax is
        // right. An error makes run() return its failure text, which is not empty.
        QCOMPARE(run(QStringLiteral("zsh"), {QStringLiteral("-n"), script}), QString());
        const QString text = run(QStringLiteral("cat"), {script});
        for (const QString& command : commandNames()) {
            // Each command must appear twice: as a quoted entry followed by a colon, and alone on
            // a line with four spaces before it and a closing parenthesis after it. A change of
            // layout in the generated script fails here too.
            QVERIFY2(text.contains(QStringLiteral("'%1:").arg(command)), qPrintable(command));
            QVERIFY2(text.contains(QStringLiteral("\n    %1)\n").arg(command)), qPrintable(command));
            // An option counts when a quote or a comma stands right before it, as in '--at or
            // -h,--help.
            for (const QString& option : longOptions(command))
                QVERIFY2(text.contains(QLatin1Char('\'') + option) ||
                             text.contains(QLatin1Char(',') + option),
                         qPrintable(command + QLatin1Char(' ') + option));
        }
    }
};

QTEST_GUILESS_MAIN(TestShellCompletions)
#include "test_shell_completions.moc"

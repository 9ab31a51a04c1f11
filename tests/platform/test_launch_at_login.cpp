// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "AutostartEntry.h"
#include "BuildConfig.h"
#include "LaunchAtLogin.h"
#include "SystemLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using hourglide::platform::LaunchAtLogin;
namespace autostart = hourglide::platform::autostart;

namespace {

// Creates missing parent folders first, because QFile::open does not. A failed QVERIFY here
// returns only from this helper; the test is marked failed but its body goes on.
void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// A file that cannot be opened reads as an empty string, just like an empty file, so the callers
// establish first, through isEnabled(), that the entry is there.
QString readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// Every test works on the one LaunchAtLogin::shared() object, so state would leak from one to the
// next. init() prevents that by pointing XDG_CONFIG_HOME at a fresh folder and refreshing the
// object. initTestCase() has to be the first to touch shared(), as it checks what the very first
// use reads.
class LaunchAtLoginTest final : public QObject {
    Q_OBJECT

private:
    // Replaced before each test; destroying the old QTemporaryDir deletes its folder with
    // everything the last test wrote.
    std::unique_ptr<QTemporaryDir> m_config;
    // Filled by the sink that initTestCase() installs for the rest of the run, so it holds the
    // lines logged since the last init().
    QStringList m_log;

    // Builds the expected path by hand instead of asking autostart::entryPath(), so that
    // entryPathFollowsConfigHome() compares two separate derivations.
    QString entry() const
    {
        return m_config->path() + QStringLiteral("/autostart/") + QLatin1String(hourglide::build::appID) +
               QStringLiteral(".desktop");
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The first use reads the status: an entry already in place reads as enabled.
        m_config = std::make_unique<QTemporaryDir>();
        // Has to be set before shared() is called below; otherwise the first read would look into
        // the real configuration of whoever runs the tests.
        qputenv("XDG_CONFIG_HOME", m_config->path().toUtf8());
        writeFile(entry(), autostart::entryText(QCoreApplication::applicationFilePath()).toUtf8());
        LaunchAtLogin& login = LaunchAtLogin::shared();
        QVERIFY(login.isEnabled());
        QVERIFY(!login.requiresApproval());
        // Compares addresses: the tests keep references to the object and rely on getting the same
        // one each time.
        QCOMPARE(&LaunchAtLogin::shared(), &login);
        hourglide::platform::setSystemLogSink([this](const QString& line) { m_log.append(line); });
    }

    // Runs before each test function and before each data row. The variable is set before
    // refresh(), so the shared object reads the new, empty folder and starts out as not enabled.
    void init()
    {
        m_config = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", m_config->path().toUtf8());
        m_log.clear();
        LaunchAtLogin::shared().refresh();
    }

    void entryPathFollowsConfigHome() { QCOMPARE(autostart::entryPath(), entry()); }

    // The backslashes in these rows are C++ escapes on top of the real ones: "\\$" is one
    // backslash and a dollar sign in the string compared.
    void quotesExecArguments_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("quoted");
        QTest::addRow("plain path stays bare") << "/usr/bin/hourglide"
                                               << "/usr/bin/hourglide";
        QTest::addRow("space quotes the whole") << "/opt/My Apps/hourglide"
                                                << "\"/opt/My Apps/hourglide\"";
        QTest::addRow("dollar escaped inside quotes") << "/opt/$HOME/hourglide"
                                                      << "\"/opt/\\$HOME/hourglide\"";
        QTest::addRow("double quote escaped") << "/opt/a\"b/hourglide"
                                              << "\"/opt/a\\\"b/hourglide\"";
        QTest::addRow("backtick escaped") << "/opt/a`b"
                                          << "\"/opt/a\\`b\"";
        QTest::addRow("backslash escaped") << "/opt/a\\b"
                                           << "\"/opt/a\\\\b\"";
        QTest::addRow("apostrophe only quoted") << "/opt/it's/hourglide"
                                                << "\"/opt/it's/hourglide\"";
        // Percent signs introduce field codes such as %f in an Exec line, so a literal one is
        // doubled. That alone calls for no quotes; in the next row it is the space that brings
        // them.
        QTest::addRow("percent doubled, bare") << "/opt/100%/hourglide"
                                               << "/opt/100%%/hourglide";
        QTest::addRow("percent doubled, quoted") << "/opt/100% x"
                                                 << "\"/opt/100%% x\"";
    }

    void quotesExecArguments()
    {
        QFETCH(QString, argument);
        QFETCH(QString, quoted);
        QCOMPARE(autostart::quoteExecArgument(argument), quoted);
    }

    void entryEscapesExecAsKeyFileString()
    {
        // Quoting first, then the key file's own escaping: one backslash in the path becomes four.
        const QString text = autostart::entryText(QStringLiteral("/opt/a\\b c/hourglide"));
        // The eight backslashes of this literal are four characters in the text: quoting turns the
        // one in the path into two, and the key file's escaping doubles those. The newlines at
        // both ends pin the whole line, so a longer key ending in Exec would not match.
        QVERIFY2(text.contains(QStringLiteral("\nExec=\"/opt/a\\\\\\\\b c/hourglide\"\n")), qPrintable(text));
        QVERIFY(text.startsWith(QStringLiteral("[Desktop Entry]\n")));
        QVERIFY(text.contains(QStringLiteral("\nType=Application\n")));
        QVERIFY(text.contains(QStringLiteral("\nName=Hourglide\n")));
        QVERIFY(text.contains(QStringLiteral("\nX-GNOME-Autostart-enabled=true\n")));
        QVERIFY(text.contains(QStringLiteral("\nIcon=") + QLatin1String(hourglide::build::appID) +
                              QLatin1Char('\n')));
    }

    // The status column holds the enum's number. The rows give 1 for an active entry, 0 for a
    // missing or switched-off one, and 3 when the program's own path is empty or does not exist.
    void statusOfAnEntry_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("status");
        // A path that surely exists is needed here: "no entry" and "own path gone" differ only in
        // the program, and that alone moves the result from 0 to 3.
        const QString self = QCoreApplication::applicationFilePath();
        const QString on =
            QStringLiteral("[Desktop Entry]\nType=Application\nX-GNOME-Autostart-enabled=true\n");
        QTest::addRow("entry present") << self << true << on << 1;
        QTest::addRow("no entry") << self << false << QString() << 0;
        QTest::addRow("Hidden=true") << self << true << on + QStringLiteral("Hidden=true\n") << 0;
        QTest::addRow("GNOME switch off")
            << self << true << QStringLiteral("[Desktop Entry]\nX-GNOME-Autostart-enabled=false\n") << 0;
        // A plain search of the text for Hidden=true would fail this row: the key counts only
        // inside the [Desktop Entry] group.
        QTest::addRow("Hidden in another group counts not")
            << self << true << on + QStringLiteral("[Desktop Action x]\nHidden=true\n") << 1;
        // The entry itself is active here, yet the result is 3: an unusable own path outweighs
        // what the entry says.
        QTest::addRow("own path unknown") << QString() << true << on << 3;
        QTest::addRow("own path gone") << QStringLiteral("/nonexistent/hourglide") << false << QString() << 3;
    }

    void statusOfAnEntry()
    {
        QFETCH(QString, program);
        QFETCH(bool, exists);
        QFETCH(QString, text);
        QFETCH(int, status);
        // Compared by number, so reordering the enumerators changes what the rows expect.
        QCOMPARE(static_cast<int>(autostart::statusFor(program, exists, text)), status);
    }

    // Nothing changes between the two refreshes, yet each signal arrives twice. Listeners are told
    // of each reading and not only of a new value; skipping equal values in refresh() would break
    // this.
    void refreshNotifiesBothOnEveryAssignment()
    {
        LaunchAtLogin& login = LaunchAtLogin::shared();
        QSignalSpy enabled(&login, &LaunchAtLogin::isEnabledChanged);
        QSignalSpy approval(&login, &LaunchAtLogin::requiresApprovalChanged);
        login.refresh();
        login.refresh();
        QCOMPARE(enabled.count(), 2);
        QCOMPARE(approval.count(), 2);
        QVERIFY(!login.isEnabled());
        QVERIFY(!login.requiresApproval());
    }

    void setTrueWritesEntryAndSetFalseRemovesIt()
    {
        LaunchAtLogin& login = LaunchAtLogin::shared();
        QVERIFY(login.set(true));
        QVERIFY(login.isEnabled());
        const QString text = readFile(entry());
        // The expected line applies the two steps in the order the entry needs, quoting inside and
        // key file escaping outside. Swapping them gives another result as soon as the path holds
        // a backslash.
        QVERIFY(text.contains(
            QStringLiteral("\nExec=") +
            autostart::escapeValue(autostart::quoteExecArgument(QCoreApplication::applicationFilePath())) +
            QLatin1Char('\n')));
        QVERIFY(text.contains(QStringLiteral("X-GNOME-Autostart-enabled=true")));
        // No temporary file is left beside the entry.
        QCOMPARE(QDir(m_config->path() + QStringLiteral("/autostart")).entryList(QDir::Files).size(), 1);

        // Turning off deletes the file; it does not keep it with a Hidden key. An empty log
        // afterwards shows that success is silent.
        QVERIFY(login.set(false));
        QVERIFY(!login.isEnabled());
        QVERIFY(!QFile::exists(entry()));
        QVERIFY(m_log.isEmpty());
    }

    void setTrueReplacesADisabledEntry()
    {
        writeFile(entry(), "[Desktop Entry]\nExec=/old/hourglide\nHidden=true\n");
        LaunchAtLogin& login = LaunchAtLogin::shared();
        // The write above went past the shared object, so its flags have to be read again before
        // the disabled state can be checked.
        login.refresh();
        QVERIFY(!login.isEnabled());
        QVERIFY(login.set(true));
        QVERIFY(login.isEnabled());
        // set(true) writes the entry afresh. Had it kept the old keys, Hidden=true would still
        // switch off the entry just written.
        QVERIFY(!readFile(entry()).contains(QStringLiteral("Hidden")));
    }

    // Qt Test runs this function before init(), when m_config is still the previous test's folder.
    // The rows therefore carry {entry} and {folder}, which the test fills in once its own folder
    // exists.
    void failuresLogOneLineAndReRead_data()
    {
        QTest::addColumn<bool>("enable");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("expectedLine");
        QTest::addRow("unregister without an entry")
            << false << "none"
            << "[Hourglide] LaunchAtLogin set(false) failed: no autostart entry at {entry}";
        // This failure does not depend on permissions, so it also covers a run as root, where the
        // read-only row is skipped.
        QTest::addRow("register where autostart is a file")
            << true << "file"
            << "[Hourglide] LaunchAtLogin set(true) failed: cannot create the folder {folder}";
        QTest::addRow("register into a read-only folder")
            << true << "readonly"
            << "[Hourglide] LaunchAtLogin set(true) failed: cannot write {entry}: ";
        QTest::addRow("register where a folder takes the entry's name")
            << true << "entryfolder"
            << "[Hourglide] LaunchAtLogin set(true) failed: cannot write {entry}: ";
    }

    void failuresLogOneLineAndReRead()
    {
        QFETCH(bool, enable);
        QFETCH(QString, setup);
        QFETCH(QString, expectedLine);
        const QString folder = m_config->path() + QStringLiteral("/autostart");
        // The setup "none" matches no branch and leaves the folder empty, which is all that the
        // unregister row needs.
        if (setup == QLatin1String("file")) {
            writeFile(folder, "not a folder");
        } else if (setup == QLatin1String("readonly")) {
            if (geteuid() == 0)
                QSKIP("running as root, which may write into a read-only folder; covered by the row where "
                      "autostart is a regular file");
            QVERIFY(QDir().mkpath(folder));
            // Read and execute still let the folder be listed and entered, but without write
            // permission no file can be created in it.
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        } else if (setup == QLatin1String("entryfolder")) {
            // Makes a folder at the entry's own path, so no regular file can be put in its place
            // although autostart itself is writable.
            QVERIFY(QDir().mkpath(entry()));
        }
        LaunchAtLogin& login = LaunchAtLogin::shared();
        // Attached after the setup and right before set(), so the counts below belong to that one
        // call.
        QSignalSpy enabled(&login, &LaunchAtLogin::isEnabledChanged);
        QSignalSpy approval(&login, &LaunchAtLogin::requiresApprovalChanged);

        QVERIFY(!login.set(enable));
        // Gives back write permission so that QTemporaryDir can clean up. It stands before the
        // comparisons because a failing one leaves the function at once. In the row without a
        // folder the call simply fails, and the result is not needed.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QCOMPARE(m_log.size(), 1);
        // Works on a copy, since replace() changes the string in place.
        const QString expected = QString(expectedLine)
                                     .replace(QStringLiteral("{entry}"), entry())
                                     .replace(QStringLiteral("{folder}"), folder);
        QVERIFY2(m_log.first().startsWith(expected), qPrintable(m_log.first()));
        // An expected line ending in a space is a prefix that a system error text has to follow,
        // as in "cannot write {entry}: ". For the other rows this check passes by its second half.
        QVERIFY2(m_log.first().size() > expected.size() || !expected.endsWith(QLatin1Char(' ')),
                 "the line carries the reason");
        // A failed set() also reads the status again and announces both flags once, so a switch
        // already flipped in the interface can fall back to the real state.
        QCOMPARE(enabled.count(), 1);
        QCOMPARE(approval.count(), 1);
        QVERIFY(!login.isEnabled());
        QVERIFY(!login.requiresApproval());
    }

    void approvalInSettingsIsSeenOnlyAtTheNextSet()
    {
        // Something outside (the settings tool) adds the entry; the flags wait for the next set().
        LaunchAtLogin& login = LaunchAtLogin::shared();
        writeFile(entry(), autostart::entryText(QCoreApplication::applicationFilePath()).toUtf8());
        // The file is there, but the flag still holds the value from init(): isEnabled() returns
        // the last reading and does not look at the disk.
        QVERIFY(!login.isEnabled());
        QVERIFY(login.set(true));
        QVERIFY(login.isEnabled());
    }

    // The desktop column has the form of XDG_CURRENT_DESKTOP, a list separated by colons. In
    // "ubuntu:GNOME" the second part decides, so comparing the whole string with "GNOME" would not
    // do.
    void settingsToolByDesktop_data()
    {
        QTest::addColumn<QString>("desktop");
        QTest::addColumn<QStringList>("command");
        QTest::addRow("GNOME") << "GNOME" << QStringList{"gnome-session-properties"};
        QTest::addRow("Ubuntu's GNOME") << "ubuntu:GNOME" << QStringList{"gnome-session-properties"};
        QTest::addRow("KDE Plasma") << "KDE" << QStringList{"systemsettings", "kcm_autostart"};
        QTest::addRow("Xfce") << "XFCE" << QStringList{"xfce4-session-settings"};
        QTest::addRow("MATE") << "MATE" << QStringList{"mate-session-properties"};
        QTest::addRow("Cinnamon") << "X-Cinnamon" << QStringList{"cinnamon-settings", "startup"};
        // An empty command means that there is no settings tool to start. An unset desktop gives
        // the same answer, not an error.
        QTest::addRow("sway: none, folder instead") << "sway" << QStringList{};
        QTest::addRow("unset") << "" << QStringList{};
    }

    void settingsToolByDesktop()
    {
        QFETCH(QString, desktop);
        QFETCH(QStringList, command);
        QCOMPARE(autostart::loginItemsSettingsCommand(desktop), command);
    }
};

// Creates a QCoreApplication before the tests run, which applicationFilePath() depends on, and
// needs no display.
QTEST_GUILESS_MAIN(LaunchAtLoginTest)
#include "test_launch_at_login.moc"

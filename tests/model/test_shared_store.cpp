// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "ClockState.h"
#include "DefaultCities.h"
#include "Preferences.h"
#include "SavedCityStore.h"
#include "SettingsFile.h"
#include "WaitFor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace hourglide;

namespace {

QStringList names(const QList<City>& cities)
{
    QStringList list;
    for (const City& city : cities)
        list.append(city.name);
    return list;
}

QStringList storedNames(const QSettings& settings)
{
    const auto saved = SavedCityStore::decode(settings.value(prefs::savedCitiesKey).toByteArray());
    QStringList list;
    for (const SavedCity& city : saved.value_or(QList<SavedCity>{}))
        list.append(city.name);
    return list;
}

QStringList storedNames()
{
    return storedNames(*prefs::open());
}

struct Client {
    bool finished = false;
    int exitCode = -1;
    QStringList names; // the list in its memory afterwards
};

// The other process. One that has not ended after a few seconds is stuck (a save waiting on a
// lock blocks for half a minute): it is killed and reported as such.
Client runClient(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(STORE_CLIENT), arguments);
    Client client;
    client.finished = process.waitForFinished(10000);
    if (!client.finished) {
        process.kill();
        process.waitForFinished();
    }
    client.exitCode = process.exitCode();
    client.names = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    return client;
}

QString lockPath()
{
    return prefs::filePath() + QStringLiteral(".lock");
}

QString changeLockPath()
{
    return prefs::filePath() + QStringLiteral(".change.lock");
}

QStringList numbered(const QString& prefix, int count)
{
    QStringList list;
    for (int i = 1; i <= count; ++i)
        list.append(prefix + QString::number(i));
    return list;
}

} // namespace

// Two processes on one saved list: the test is one, store_client the other.
class TestSharedStore final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        QFile::remove(lockPath());
        QFile::remove(changeLockPath());
        QFile::remove(prefs::filePath());
        QVERIFY(!QFileInfo::exists(prefs::filePath()));
        QVERIFY(QDir().mkpath(QFileInfo(prefs::filePath()).absolutePath()));
    }

    void removalElsewhereIsNotUndoneBySavingHere()
    {
        ClockState here;
        QVERIFY(names(here.cities()).contains(u"London"));
        const Client other = runClient({"remove", "London"});
        QVERIFY(other.finished);
        QCOMPARE(other.exitCode, 0);

        here.addCity(QStringLiteral("Tokyo"), QStringLiteral("Asia/Tokyo"), QString());
        QVERIFY(!storedNames().contains(u"London"));
        QCOMPARE(storedNames(), names(here.cities()));
        QCOMPARE(storedNames().constLast(), u"Tokyo");
    }

    void additionElsewhereIsKeptWhenRemovingHere()
    {
        ClockState here;
        const QUuid dublin = here.cities().at(names(here.cities()).indexOf(u"Dublin")).id;
        QCOMPARE(runClient({"add", "Paris", "Europe/Paris"}).exitCode, 0);

        // The id from before the other process's change still names the same city.
        here.removeCity(dublin);
        QVERIFY(!storedNames().contains(u"Dublin"));
        QCOMPARE(storedNames().constLast(), u"Paris");
        QCOMPARE(names(here.cities()), storedNames());
    }

    void changeElsewhereShowsHereAndKeepsTheAnchor()
    {
        ClockState here;
        const QUuid zagreb = here.cities().at(names(here.cities()).indexOf(u"Zagreb")).id;
        here.toggleAnchor(zagreb);
        QSignalSpy changed(&here, &ClockState::citiesChanged);

        QCOMPARE(runClient({"remove", "Manila"}).exitCode, 0);
        HOURGLIDE_WAIT_VERIFY(!names(here.cities()).contains(u"Manila"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(here.anchorCityID(), zagreb);

        QCOMPARE(runClient({"remove", "Zagreb"}).exitCode, 0);
        HOURGLIDE_WAIT_VERIFY(!names(here.cities()).contains(u"Zagreb"));
        QCOMPARE(here.anchorCityID(), QUuid()); // its city is gone
    }

    // Two processes add a hundred cities each, one change at a time, let go at the same instant:
    // each rereads the list and writes it under the lock, so every change of both is kept.
    void simultaneousChangesAreAllKept()
    {
        // Their own settings on a memory file system where there is one: what is tested is the
        // lock, and three flushes to disk for each change would make it slow.
        const QString shm = QStringLiteral("/dev/shm");
        QTemporaryDir folder(QFileInfo(shm).isWritable() ? shm + QStringLiteral("/hourglide-test-XXXXXX")
                                                         : QString());
        QVERIFY(folder.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.path());

        constexpr int count = 100;
        QProcess processes[2];
        const QString prefixes[2] = {QStringLiteral("A"), QStringLiteral("B")};
        for (int i = 0; i < 2; ++i) {
            processes[i].setProcessEnvironment(environment);
            // A save gives up after a quarter of a second on the lock, so the panel never freezes;
            // on a loaded machine the other one can stall that long while it holds the lock.
            processes[i].start(QStringLiteral(STORE_CLIENT), {"--lock-wait", "5000", "add-each", prefixes[i],
                                                              QString::number(count), "Etc/UTC"});
            QVERIFY(processes[i].waitForReadyRead(5000));
            QCOMPARE(processes[i].readLine(), QByteArray("ready\n"));
        }
        for (QProcess& process : processes) {
            process.write("go\n");
            QVERIFY(process.waitForBytesWritten(5000));
        }
        for (QProcess& process : processes) {
            QVERIFY2(process.waitForFinished(20000), "a change waits on the lock for ever");
            QCOMPARE(process.exitStatus(), QProcess::NormalExit);
            QCOMPARE(process.exitCode(), 0); // every save succeeded
        }

        const QString file = folder.path() + QStringLiteral("/Hourglide/Hourglide.conf");
        const QStringList stored = storedNames(QSettings(file, QSettings::IniFormat));
        QStringList defaults;
        for (const City& city : defaultCities())
            defaults.append(city.name);
        QCOMPARE(stored.mid(0, defaults.size()), defaults);
        const QStringList added = stored.mid(defaults.size());
        QCOMPARE(added.size(), 2 * count);
        QCOMPARE(added.filter(QRegularExpression(QStringLiteral("^A"))), numbered(prefixes[0], count));
        QCOMPARE(added.filter(QRegularExpression(QStringLiteral("^B"))), numbered(prefixes[1], count));
        // Both really changed the list at the same time: their cities take turns in it (at least
        // A, B, A or B, A, B; how often depends on the scheduler, and a loaded machine lets one run
        // on for a long while).
        int turns = 0;
        for (qsizetype i = 1; i < added.size(); ++i)
            turns += added[i].front() != added[i - 1].front();
        QVERIFY2(turns >= 2, qPrintable(QStringLiteral("only %1 turns").arg(turns)));
        QVERIFY(!QFileInfo::exists(file + QStringLiteral(".change.lock")));
    }

    // A kill during a save can leave the lock file behind with no process holding it. The next
    // save takes it over at once, instead of waiting half a minute for it to grow old.
    // Both locks: the file's own, which its writer takes, and the one around a change's reread.
    void lockWithoutALiveOwnerIsTakenOver_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("content");
        for (const auto& [name, path] :
             {std::pair{"file", lockPath()}, std::pair{"change", changeLockPath()}}) {
            QTest::addRow("%s lock, empty, as after a kill", name) << path << QByteArray();
            QTest::addRow("%s lock, naming a process that is gone", name)
                << path << "999999999\nstore_client\n" + QSysInfo::machineHostName().toUtf8() + '\n';
            // A live process with the name in the file (its id used again) does not hold the lock.
            QTest::addRow("%s lock, naming a live process that does not hold it", name)
                << path
                << QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                       QCoreApplication::applicationName().toUtf8() + '\n' +
                       QSysInfo::machineHostName().toUtf8() + '\n';
        }
    }
    void lockWithoutALiveOwnerIsTakenOver()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, content);
        QFile lock(path);
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write(content);
        lock.close();

        const Client other = runClient({"add", "Tokyo", "Asia/Tokyo"});
        QVERIFY2(other.finished, "the save waits on a lock nobody holds");
        QCOMPARE(other.exitCode, 0);
        QCOMPARE(storedNames().constLast(), u"Tokyo");
        QVERIFY(!QFileInfo::exists(path));
    }

    // A live process that holds a lock is not robbed of it; the save fails soon, reported as such,
    // and the list in memory keeps the change. The other process waits 80 ms instead of 250, still
    // longer than an unlocked lock file takes to count as ownerless.
    void lockHeldByALiveProcessFailsTheSaveSoon_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addRow("file lock") << lockPath();
        QTest::addRow("change lock") << changeLockPath();
    }
    void lockHeldByALiveProcessFailsTheSaveSoon()
    {
        QFETCH(QString, path);
        QCOMPARE(prefs::lockWaitMs(), 250);
        QLockFile held(path);
        QVERIFY(held.tryLock(0));
        const Client other = runClient({"--lock-wait", "80", "add", "Tokyo", "Asia/Tokyo"});
        QVERIFY2(other.finished, "the save waits on the lock");
        QCOMPARE(other.exitCode, 1);
        QCOMPARE(other.names.constLast(), u"Tokyo");
        QVERIFY(!prefs::open()->contains(prefs::savedCitiesKey));
        QVERIFY(QFileInfo::exists(path));
        held.unlock();
    }

    // Every way into the store refuses a FIFO at once instead of waiting for a writer to it.
    void everyCallLeavesAFifoAlone()
    {
        QCOMPARE(::mkfifo(QFile::encodeName(prefs::filePath()).constData(), 0600), 0);
        QVERIFY(!prefs::open());
        QVERIFY(!prefs::read(prefs::savedCitiesKey).isValid());
        QVERIFY(!prefs::readBool(prefs::hasCompletedOnboardingKey));
        QVERIFY(!prefs::write({{prefs::savedCitiesKey, QByteArray("[]")}}));
        QVERIFY(!prefs::writeBool(prefs::hasCompletedOnboardingKey, true));
        QVERIFY(!prefs::remove(prefs::savedCitiesKey));
        SavedCityStore store(prefs::savedCitiesKey);
        QVERIFY(store.load().isEmpty());
        QVERIFY(!store.changedElsewhere());
        QVERIFY(!store.save(defaultCities()));
        QVERIFY(prefs::unusableReason());
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(prefs::filePath()).constData(), &info), 0);
        QVERIFY(S_ISFIFO(info.st_mode));
    }

    void somethingElseInPlaceOfTheSettingsFileIsLeftAlone()
    {
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), prefs::filePath()));
        const Client other = runClient({"add", "Tokyo", "Asia/Tokyo"});
        QVERIFY(other.finished);
        QCOMPARE(other.exitCode, 1); // not saved
        QCOMPARE(other.names.size(), defaultCities().size() + 1);
        QCOMPARE(QFileInfo(prefs::filePath()).symLinkTarget(), QStringLiteral("/dev/null"));
    }
};

QTEST_GUILESS_MAIN(TestSharedStore)
#include "test_shared_store.moc"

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
#include <QSignalSpy>
#include <QSysInfo>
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

QStringList storedNames()
{
    const auto saved = SavedCityStore::decode(prefs::open()->value(prefs::savedCitiesKey).toByteArray());
    QStringList list;
    for (const SavedCity& city : saved.value_or(QList<SavedCity>{}))
        list.append(city.name);
    return list;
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

} // namespace

// Two processes on one saved list: the test is one, store_client the other.
class TestSharedStore final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        QFile::remove(lockPath());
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

    // A kill during a save can leave the lock file behind with no process holding it. The next
    // save takes it over at once, instead of waiting half a minute for it to grow old.
    void lockWithoutALiveOwnerIsTakenOver_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addRow("empty, as after a kill") << QByteArray();
        QTest::addRow("naming a process that is gone")
            << "999999999\nstore_client\n" + QSysInfo::machineHostName().toUtf8() + '\n';
        // A live process with the name in the file (its id used again) does not hold the lock.
        QTest::addRow("naming a live process that does not hold it")
            << QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                   QCoreApplication::applicationName().toUtf8() + '\n' +
                   QSysInfo::machineHostName().toUtf8() + '\n';
    }
    void lockWithoutALiveOwnerIsTakenOver()
    {
        QFETCH(QByteArray, content);
        QFile lock(lockPath());
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write(content);
        lock.close();

        const Client other = runClient({"add", "Tokyo", "Asia/Tokyo"});
        QVERIFY2(other.finished, "the save waits on a lock nobody holds");
        QCOMPARE(other.exitCode, 0);
        QCOMPARE(storedNames().constLast(), u"Tokyo");
        QVERIFY(!QFileInfo::exists(lockPath()));
    }

    // A live process that holds the lock is not robbed of it; the save fails soon, reported as such,
    // and the list in memory keeps the change. The other process waits 80 ms instead of 250, still
    // longer than an unlocked lock file takes to count as ownerless.
    void lockHeldByALiveProcessFailsTheSaveSoon()
    {
        QCOMPARE(prefs::lockWaitMs(), 250);
        QLockFile held(lockPath());
        QVERIFY(held.tryLock(0));
        const Client other = runClient({"--lock-wait", "80", "add", "Tokyo", "Asia/Tokyo"});
        QVERIFY2(other.finished, "the save waits on the lock");
        QCOMPARE(other.exitCode, 1);
        QCOMPARE(other.names.constLast(), u"Tokyo");
        QVERIFY(!prefs::open()->contains(prefs::savedCitiesKey));
        QVERIFY(QFileInfo::exists(lockPath()));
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

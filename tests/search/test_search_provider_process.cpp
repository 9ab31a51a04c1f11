// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "SearchBus.h"
#include "SearchProvider.h"

#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QDateTime>
#include <QSettings>
#include <QTest>
#include <QTimeZone>

using namespace hourglide;
using hourglide::search::SearchProvider;
using hourglide::test::SearchCaller;

// The files the package installs for GNOME Shell's search, and the program the bus starts with them
// while no panel clock runs: it answers, shows nothing and ends when idle.
class TestSearchProviderProcess final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theShellFindsTheProvider()
    {
        QSettings ini(QStringLiteral(HOURGLIDE_SEARCH_PROVIDER_INI), QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("Shell Search Provider"));
        QCOMPARE(ini.value("DesktopId").toString(), QStringLiteral(HOURGLIDE_APP_ID ".desktop"));
        QCOMPARE(ini.value("BusName").toString(), SearchProvider::busName());
        QCOMPARE(ini.value("ObjectPath").toString(), SearchProvider::objectPath());
        QCOMPARE(ini.value("Version").toString(), QStringLiteral("2"));

        QSettings service(QStringLiteral(HOURGLIDE_SEARCH_SERVICE), QSettings::IniFormat);
        service.beginGroup(QStringLiteral("D-BUS Service"));
        QCOMPARE(service.value("Name").toString(), SearchProvider::busName());
        QVERIFY(service.value("Exec").toString().endsWith(QLatin1String("/hourglide search-provider")));
        // The bus finds a service by the name of its file.
        QCOMPARE(QFileInfo(QStringLiteral(HOURGLIDE_SEARCH_SERVICE)).fileName(),
                 SearchProvider::busName() + ".service");
    }

    void startedByTheBusAnswersAndEndsWhenIdle()
    {
        QVERIFY(test::installActivatableProvider(
            QStringLiteral(HOURGLIDE_SEARCH_SERVICE), QStringLiteral(HOURGLIDE_BINARY),
            {QStringLiteral("search-provider"), QStringLiteral("--idle"), "1"}));
        QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
        QVERIFY(!bus->isServiceRegistered(SearchProvider::busName()).value());
        QDBusServiceWatcher watcher(SearchProvider::busName(), QDBusConnection::sessionBus(),
                                    QDBusServiceWatcher::WatchForUnregistration);
        QSignalSpy ended(&watcher, &QDBusServiceWatcher::serviceUnregistered);

        SearchCaller shell(QStringLiteral("shell"));
        const QStringList ids = shell.results({QStringLiteral("tokyo")});
        QVERIFY2(!ids.isEmpty() && !ids.first().startsWith(QLatin1String("error")),
                 qPrintable(ids.join(u' ')));
        const auto tokyoTime = [] {
            return QDateTime::currentDateTimeUtc().toTimeZone(QTimeZone("Asia/Tokyo")).toString("HH:mm");
        };
        const QString before = tokyoTime();
        const QString meta = shell.metas(ids).value(0);
        // The minute may turn during the call.
        QVERIFY2(meta.contains("|Tokyo " + before + u'|') || meta.contains("|Tokyo " + tokyoTime() + u'|'),
                 qPrintable(meta));
        const QStringList metas{meta};
        QVERIFY(metas.value(0).endsWith(QLatin1String(", Asia/Tokyo")));

        // It shows nothing: no panel item, no window (it has no display to open one on).
        const QString owner = bus->serviceOwner(SearchProvider::busName()).value();
        const uint pid = bus->servicePid(owner).value();
        QVERIFY(pid > 0);
        for (const QString& name : bus->registeredServiceNames().value()) {
            if (name.startsWith(QLatin1String("org.kde.StatusNotifierItem-")))
                QVERIFY2(bus->servicePid(name).value() != pid, qPrintable(name));
        }
        QVERIFY(ended.wait(5000));
        QVERIFY(!bus->isServiceRegistered(SearchProvider::busName()).value());
    }
};

QTEST_GUILESS_MAIN(TestSearchProviderProcess)
#include "test_search_provider_process.moc"

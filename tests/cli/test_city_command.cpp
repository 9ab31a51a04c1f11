// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

// `city`, run as the built program: Bangalore becomes Priya with her own hours and is pinned with
// New York; then `label`, `cities` and `overlap` follow her, on both sides of her week's end and on
// the day the system zone changes its clocks, checked against the time-zone database.
#include "Preferences.h"
#include "ProgramRun.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTimeZone>

using namespace hourglide;

namespace {

QString iso(const QDateTime& t)
{
    return t.toUTC().toString(Qt::ISODate);
}

// The fields of the `cities` row whose name field is name.
QStringList rowOf(const QString& cities, const QString& name)
{
    for (const QString& line : cities.split(u'\n')) {
        const QStringList fields = line.split(u'\t');
        if (fields.value(3) == name)
            return fields;
    }
    return {};
}

QList<int> counts(const QString& overlap)
{
    QList<int> result;
    for (const QString& count : overlap.trimmed().split(u' '))
        result.append(count.toInt());
    return result;
}

const QTimeZone kolkata("Asia/Kolkata");
const QTimeZone zagreb("Europe/Zagreb"); // the tests' system zone

// By the time-zone database: a 30-minute meeting at t, on Priya's wall clock, within 10:00-19:00
// from Sunday to Thursday; and by the standard rule for the Bangalore she was.
bool priyaWorks(const QDateTime& t)
{
    const QDateTime there = t.toTimeZone(kolkata);
    const int minute = there.time().hour() * 60 + there.time().minute();
    const int isoDay = there.date().dayOfWeek(); // 1 = Monday
    return (isoDay == 7 || isoDay <= 4) && minute >= 600 && minute + 30 <= 1140;
}
bool bangaloreWorks(const QDateTime& t)
{
    const QDateTime there = t.toTimeZone(kolkata);
    const int minute = there.time().hour() * 60 + there.time().minute();
    return there.date().dayOfWeek() <= 5 && minute >= 540 && minute + 30 <= 1020;
}

} // namespace

// Runs in Europe/Zagreb with its own preferences.
class TestCityCommand final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { prefs::open()->remove(prefs::savedCitiesKey); }

    void priyaEndToEnd()
    {
        // The overlap bar before, for the days looked at: Bangalore by the standard hours.
        const QList<QDate> days{QDate(2026, 3, 26), QDate(2026, 3, 27), QDate(2026, 3, 28),
                                QDate(2026, 3, 29)};
        QList<QList<int>> before;
        for (const QDate& day : days)
            before.append(
                counts(runProgramOk({"overlap", "--at", iso(QDateTime(day, QTime(12, 0), zagreb))})));

        QCOMPARE(runProgramOk({"city", "rename", "Bangalore", "Priya"}).split(u'\t').value(3), u"Priya");
        QCOMPARE(runProgramOk({"city", "hours", "Priya", "10:00-19:00", "--days", "sun-thu"}),
                 u"Priya\t10:00-19:00\tsun-thu\n");
        QVERIFY(!runProgramOk({"city", "pin", "Priya"}).isEmpty());
        QVERIFY(!runProgramOk({"city", "pin", "New York"}).isEmpty());

        // The label as the panel shows it, then New York and Priya, west to east.
        const QDateTime friday(QDate(2026, 12, 18), QTime(20, 57), zagreb);
        const auto hhmm = [&friday](const char* zone) {
            return friday.toTimeZone(QTimeZone(zone)).toString(u"HH:mm");
        };
        const QString label = QStringLiteral("Fri Dec 18 | 20:57 · New York ") + hhmm("America/New_York") +
                              QStringLiteral(" · Priya ") + hhmm("Asia/Kolkata");
        QCOMPARE(runProgramOk({"label", "--at", iso(friday)}), label + u'\n');
        const QJsonObject json =
            QJsonDocument::fromJson(runProgramOk({"label", "--at", iso(friday), "--json"}).toUtf8()).object();
        QCOMPARE(json.value(u"text").toString(), label);
        QVERIFY(json.value(u"tooltip").toString().startsWith(label + u'\n'));
        QVERIFY(
            json.value(u"tooltip").toString().contains(QStringLiteral("\nPriya ") + hhmm("Asia/Kolkata")));

        // Her row through Thursday evening, her Friday and Saturday off, and her Sunday morning.
        const QList<QDateTime> instants{QDateTime(QDate(2026, 3, 26), QTime(18, 30), kolkata),
                                        QDateTime(QDate(2026, 3, 26), QTime(18, 45), kolkata),
                                        QDateTime(QDate(2026, 3, 27), QTime(11, 0), kolkata),
                                        QDateTime(QDate(2026, 3, 28), QTime(11, 0), kolkata),
                                        QDateTime(QDate(2026, 3, 29), QTime(10, 0), kolkata)};
        for (const QDateTime& t : instants) {
            const QStringList row = rowOf(runProgramOk({"cities", "--at", iso(t)}), QStringLiteral("Priya"));
            const int isoDay = t.toTimeZone(kolkata).date().dayOfWeek();
            const QString dot = priyaWorks(t)                  ? QStringLiteral("working")
                                : (isoDay == 5 || isoDay == 6) ? QStringLiteral("weekend")
                                                               : QStringLiteral("off");
            QCOMPARE(row.value(1), dot);
            QCOMPARE(row.value(5), t.toTimeZone(kolkata).toString(u"HH:mm"));
            QCOMPARE(row.value(4).endsWith(u"(Fri)") || row.value(4).endsWith(u"(Sat)"), dot == u"weekend");
        }

        // The overlap bar: Bangalore's standard hours out, Priya's in, hour by hour of the day in
        // Zagreb, which on the 29th is 23 hours long.
        for (qsizetype d = 0; d < days.size(); ++d) {
            const QList<int> after =
                counts(runProgramOk({"overlap", "--at", iso(QDateTime(days[d], QTime(12, 0), zagreb))}));
            QCOMPARE(after.size(), 24);
            const QDateTime midnight(days[d], QTime(0, 0), zagreb);
            for (int h = 0; h < 24; ++h) {
                const QDateTime slot = midnight.addSecs(h * 3600);
                QCOMPARE(after[h], before[d][h] - int(bangaloreWorks(slot)) + int(priyaWorks(slot)));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestCityCommand)
#include "test_city_command.moc"

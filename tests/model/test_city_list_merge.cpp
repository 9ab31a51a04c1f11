// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "CityListMerge.h"
#include "TimeServices.h"

#include <QRegularExpression>
#include <QTest>

using namespace hourglide;

namespace {

// Each name has a flag of its own, so a city of another name in a place is another city there, not
// the one before renamed.
City city(const QString& name)
{
    return City::make(name, *time::zoneFromIdentifier(QStringLiteral("Europe/Zagreb")), name);
}

// The hours "+hours" gives a city.
WorkingHours ownHours()
{
    WorkingHours hours;
    hours.startMinute = 10 * 60;
    hours.endMinute = 19 * 60;
    hours.days = WorkDays::sundayToThursday();
    return hours;
}

// A token's marks at its end: "+pin" and "-pin" pin and unpin the city, "+hours" gives it hours of
// its own (10:00 to 19:00, Sunday to Thursday), "-hours" the standard ones again.
QString withMarks(const QString& token, City& city)
{
    static const QRegularExpression marks(QStringLiteral("^(.*?)((?:[+-](?:pin|hours))*)$"));
    const QRegularExpressionMatch match = marks.match(token);
    static const QRegularExpression mark(QStringLiteral("([+-])(pin|hours)"));
    for (auto found = mark.globalMatch(match.captured(2)); found.hasNext();) {
        const QRegularExpressionMatch one = found.next();
        const bool on = one.captured(1) == u"+";
        if (one.captured(2) == u"pin")
            city.pinned = on;
        else
            city.hours = on ? std::optional(ownHours()) : std::nullopt;
    }
    return match.captured(1);
}

QList<City> cities(const QString& names)
{
    QList<City> list;
    for (const QString& token : names.split(u' ', Qt::SkipEmptyParts)) {
        City marked = city(QString());
        const QString name = withMarks(token, marked);
        City made = city(name);
        made.hours = marked.hours;
        made.pinned = marked.pinned;
        list.append(made);
    }
    return list;
}

// The list in memory, made from base: "B" is the first city of base named B not taken yet, "B#2" the
// second one named B, "B=b" that city renamed to b, each with marks as above ("B=b+pin"); a name
// base lacks is a city added here.
QList<City> changed(const QList<City>& base, const QString& tokens)
{
    QList<City> list;
    QList<bool> taken(base.size(), false);
    for (const QString& token : tokens.split(u' ', Qt::SkipEmptyParts)) {
        City marks = city(QString());
        const QStringList rename = withMarks(token, marks).split(u'=');
        const QStringList numbered = rename[0].split(u'#');
        int occurrence = numbered.size() > 1 ? numbered[1].toInt() : 0;
        qsizetype found = -1;
        for (qsizetype i = 0; i < base.size() && found < 0; ++i) {
            if (base[i].name != numbered[0] || (occurrence == 0 && taken[i]))
                continue;
            if (occurrence <= 1)
                found = i;
            else
                --occurrence;
        }
        if (found < 0) {
            list.append(cities(token).constFirst());
            continue;
        }
        taken[found] = true;
        City kept = base[found];
        if (rename.size() > 1)
            kept.name = rename[1];
        withMarks(token, kept);
        list.append(kept);
    }
    return list;
}

// The names, each with "+hours" when it has hours of its own and "+pin" when it is pinned.
QStringList names(const QList<City>& list)
{
    QStringList out;
    for (const City& c : list)
        out.append(c.name + (c.hours ? QStringLiteral("+hours") : QString()) +
                   (c.pinned ? QStringLiteral("+pin") : QString()));
    return out;
}

} // namespace

class TestCityListMerge final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // base: the stored list when this process last read or wrote it; mine: the list in memory now;
    // stored: what the other process has stored since.
    void merge_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("mine");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        QTest::addRow("nothing pending here: the stored list") << "A B C"
                                                               << "A B C"
                                                               << "A C D"
                                                               << "A C D";
        QTest::addRow("added here and elsewhere") << "A B"
                                                  << "A B X"
                                                  << "A B Y"
                                                  << "A B Y X";
        QTest::addRow("removed here, added elsewhere") << "A B C"
                                                       << "A C"
                                                       << "A B C Y"
                                                       << "A C Y";
        QTest::addRow("removed in both") << "A B"
                                         << "A"
                                         << "A"
                                         << "A";
        QTest::addRow("each removed another") << "A B C"
                                              << "A C"
                                              << "B C"
                                              << "C";
        QTest::addRow("the second of two equal cities removed here") << "A A B"
                                                                     << "A#1 B"
                                                                     << "A A B C"
                                                                     << "A B C";
        QTest::addRow("an equal city added elsewhere stays") << "A B"
                                                             << "A"
                                                             << "A B B"
                                                             << "A B";
        QTest::addRow("edited here") << "A B"
                                     << "A B=b"
                                     << "A B C"
                                     << "A b C";
        QTest::addRow("edited here, removed elsewhere") << "A B"
                                                        << "A B=b"
                                                        << "A"
                                                        << "A";
        QTest::addRow("replaced elsewhere by other cities") << "A B"
                                                            << "A B X"
                                                            << "P Q"
                                                            << "P Q X";
        QTest::addRow("stored list emptied elsewhere") << "A B"
                                                       << "B X"
                                                       << ""
                                                       << "X";
        QTest::addRow("renamed, given hours and pinned here, added elsewhere") << "A B"
                                                                               << "A B=b+hours+pin"
                                                                               << "A B C"
                                                                               << "A b+hours+pin C";
        QTest::addRow("hours and pin taken back here, another city removed elsewhere") << "A B+hours+pin C"
                                                                                       << "A B-hours-pin C=c"
                                                                                       << "B+hours+pin C"
                                                                                       << "B c";
    }
    void merge()
    {
        QFETCH(QString, base);
        QFETCH(QString, mine);
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        const QList<City> baseList = cities(base);
        const QList<City> mineList = changed(baseList, mine);
        QList<City> storedList = cities(stored);
        lendIDs(storedList, baseList);
        const QList<City> merged = mergeCityChanges(baseList, mineList, storedList);
        QCOMPARE(names(merged).join(u' '), expected);

        // A city that is in the list here and in the result keeps its id (and with it the anchor).
        QSet<QUuid> ids;
        for (const City& c : merged) {
            QVERIFY2(!ids.contains(c.id), "two cities share an id");
            ids.insert(c.id);
        }
        for (const City& here : mineList) {
            for (const City& c : merged) {
                if (c.id == here.id)
                    QCOMPARE(c, here);
            }
        }
    }

    // Another process renamed, gave hours to or pinned a city this process has too: it is the same
    // city, and keeps its id here; what each process changed of it is kept. stored is made from
    // base as mine is, and read again (fresh ids).
    void editsElsewhere_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("mine");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        QTest::addRow("renamed elsewhere, pinned here") << "A B"
                                                        << "A B+pin"
                                                        << "A B=b"
                                                        << "A b+pin";
        QTest::addRow("pinned elsewhere, renamed here") << "A B"
                                                        << "A B=b"
                                                        << "A B+pin"
                                                        << "A b+pin";
        QTest::addRow("given hours elsewhere, nothing here") << "A B"
                                                             << "A B"
                                                             << "A B+hours"
                                                             << "A B+hours";
        QTest::addRow("unpinned elsewhere, given hours here") << "A B+pin"
                                                              << "A B+hours"
                                                              << "A B-pin"
                                                              << "A B+hours";
        QTest::addRow("renamed elsewhere, hours taken back here") << "A B+hours"
                                                                  << "A B-hours"
                                                                  << "A B=b"
                                                                  << "A b";
        QTest::addRow("renamed in both: the name given here") << "A B"
                                                              << "A B=x"
                                                              << "A B=y"
                                                              << "A x";
        QTest::addRow("edited elsewhere below a city removed there") << "A B C"
                                                                     << "A B C=c"
                                                                     << "B+pin C+hours"
                                                                     << "B+pin c+hours";
        QTest::addRow("edited elsewhere below a city added there") << "A B"
                                                                   << "A+hours B"
                                                                   << "X A B=b"
                                                                   << "X A+hours b";
        QTest::addRow("edited elsewhere, removed here") << "A B"
                                                        << "A"
                                                        << "A B=b+pin"
                                                        << "A";
        QTest::addRow("a city added in the same place elsewhere is another one") << "A B"
                                                                                 << "A B=b"
                                                                                 << "A B B+pin"
                                                                                 << "A b B+pin";
    }
    void editsElsewhere()
    {
        QFETCH(QString, base);
        QFETCH(QString, mine);
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        const QList<City> baseList = cities(base);
        const QList<City> mineList = changed(baseList, mine);
        QList<City> storedList = changed(baseList, stored);
        QSet<QUuid> stillStored; // the cities of base that stored still has, edited or not
        for (City& c : storedList) {
            stillStored.insert(c.id);
            c.id = QUuid::createUuid();
        }
        lendIDs(storedList, baseList);
        const QList<City> merged = mergeCityChanges(baseList, mineList, storedList);
        QCOMPARE(names(merged).join(u' '), expected);

        QSet<QUuid> ids;
        for (const City& c : merged) {
            QVERIFY2(!ids.contains(c.id), "two cities share an id");
            ids.insert(c.id);
        }
        for (const City& here : mineList) {
            if (stillStored.contains(here.id))
                QVERIFY2(ids.contains(here.id), qPrintable(here.name + QStringLiteral(" lost its id")));
        }
    }

    // Equal entries lend their ids in order; what no city of before matches keeps its own.
    void lendIDsInOrder()
    {
        const QList<City> before = cities("A A B");
        QList<City> after = cities("B A C A A");
        const QUuid unmatched = after[4].id;
        lendIDs(after, before);
        QCOMPARE(after[0].id, before[2].id);
        QCOMPARE(after[1].id, before[0].id);
        QCOMPARE(after[3].id, before[1].id);
        QCOMPARE(after[4].id, unmatched);
        QVERIFY(!sameEntry(after[0], after[1]));
        QVERIFY(sameEntry(after[1], after[3]));
    }
};

QTEST_GUILESS_MAIN(TestCityListMerge)
#include "test_city_list_merge.moc"

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "PlacePhrase.h"
#include "PlaceSearch.h"
#include "PlaceTable.h"
#include "TestInstants.h"
#include "TimeServices.h"

#include <QTest>

using namespace hourglide;

using hourglide::test::utc;

// What the bundled place table says a typed place is.
class TestPlacePhrase final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsTheBundledTable_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        // The zone whose clocks the place keeps, or whose offset in winter (January) an abbreviation names.
        QTest::addColumn<QString>("zone");
        QTest::addColumn<bool>("fixed");
        // Los Angeles has been on summer time since 8 March, while Europe changes on 29 March.
        const QDateTime spring = utc("2026-03-26T10:00:00Z");
        QTest::addRow("IST is India") << spring << "IST"
                                      << "IST"
                                      << "Asia/Kolkata" << true;
        // Late March and late September are both summer time in Los Angeles; winter still counts.
        QTest::addRow("PST in spring is Los Angeles, not Manila") << spring << "pst"
                                                                  << "PST"
                                                                  << "America/Los_Angeles" << true;
        QTest::addRow("PST in winter") << utc("2026-12-18T10:00:00Z") << "PST"
                                       << "PST"
                                       << "America/Los_Angeles" << true;
        QTest::addRow("a whole name") << spring << "paris"
                                      << "Paris"
                                      << "Europe/Paris" << false;
        QTest::addRow("accents") << spring << "sao paulo"
                                 << "São Paulo"
                                 << "America/Sao_Paulo" << false;
        // New York is larger, but its name is not "York".
        QTest::addRow("York is York") << spring << "York"
                                      << "York"
                                      << "Europe/London" << false;
    }

    // A place name is checked by the identifier of its zone. An abbreviation is checked by its
    // offset, since it names one offset and not a zone whose clocks change.
    void readsTheBundledTable()
    {
        QFETCH(QDateTime, now);
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(QString, zone);
        QFETCH(bool, fixed);
        const PlaceTable* table = PlaceTable::bundled();
        QVERIFY(table);
        // The search and the phrase get the same instant, so the row's date decides the answer and
        // not the day the test runs.
        const PlaceSearch search(*table, now);
        const auto place = phrasePlace(search, text, now);
        QVERIFY(place);
        QCOMPARE(place->name, name);
        const QTimeZone expected(zone.toLatin1());
        if (fixed) {
            // The offset in mid-January, when neither zone is on summer time: 5 hours 30 minutes
            // ahead of UTC for India, 8 hours behind for Los Angeles.
            const int winter = expected.offsetFromUtc(utc("2026-01-15T12:00:00Z"));
            QCOMPARE(place->zone.offsetFromUtc(now), winter);
            // A hundred days on from 26 March is 4 July, and from 18 December it is 28 March. Los
            // Angeles is on summer time on both, so a place that followed its clocks would be an
            // hour off here.
            QCOMPARE(place->zone.offsetFromUtc(now.addDays(100)), winter);
        } else {
            QCOMPARE(place->zone.id(), expected.id());
        }
    }

    // A phrase must be a whole name. The place search takes the start of a word as a match, so
    // "Toky" shows that the phrase is stricter.
    void unknownAndPrefixesAreNothing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addRow("no such place") << "Qwertyville";
        QTest::addRow("a name's start") << "Toky";
        QTest::addRow("blank") << "  ";
    }

    void unknownAndPrefixesAreNothing()
    {
        QFETCH(QString, text);
        const PlaceSearch* search = PlaceSearch::bundled();
        QVERIFY(search);
        // No instant is passed, unlike above: these texts name nothing at any time of year.
        QVERIFY(!phrasePlace(*search, text));
    }
};

QTEST_GUILESS_MAIN(TestPlacePhrase)
#include "test_place_phrase.moc"

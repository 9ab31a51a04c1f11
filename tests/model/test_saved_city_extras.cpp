// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

// What only some cities have (their own hours and days, a place in the panel label) in the saved
// list: written only where set and after the three members every build reads, read back member by
// member, and harmless to a build that knows only the three.
#include "ClockState.h"
#include "Preferences.h"
#include "SavedCityStore.h"
#include "TimeServices.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTest>

using namespace hourglide;

// Lets QTest carry the type in a data column and QFETCH take it out again. The macro specialises a
// template of the global namespace, so it has to stand outside every other namespace.
Q_DECLARE_METATYPE(std::optional<hourglide::WorkingHours>)

namespace {

// Documents are written with ' for " to keep them readable here.
QByteArray json(const char* text)
{
    // Every ' is replaced, so the text itself cannot hold an apostrophe.
    return QByteArray(text).replace('\'', '"');
}

// Times are minutes from midnight: 600 and 1140 are 10:00 and 19:00. A start after the end, such
// as 1320 and 360, means 22:00 to 06:00 across midnight.
WorkingHours hours(int start, int end, WorkDays days)
{
    WorkingHours result;
    result.startMinute = start;
    result.endMinute = end;
    result.days = days;
    return result;
}

// The reader of the builds before these members, as it was: three strings per element, anything
// else in an element ignored, and any element without them spoiling the whole document.
struct EarlierCity {
    QString name;
    QString timeZoneID;
    QString flag;
    friend bool operator==(const EarlierCity&, const EarlierCity&) = default;
};
std::optional<QList<EarlierCity>> earlierBuildDecode(const QByteArray& document)
{
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(document, &error);
    // No value means an unreadable document; "[]" passes here and gives a list with no cities.
    if (error.error != QJsonParseError::NoError || !json.isArray())
        return std::nullopt;
    QList<EarlierCity> cities;
    const QJsonArray array = json.array();
    for (const QJsonValue& element : array) {
        if (!element.isObject())
            return std::nullopt;
        const QJsonObject object = element.toObject();
        const QJsonValue name = object.value(QLatin1String("name"));
        const QJsonValue zone = object.value(QLatin1String("timeZoneID"));
        const QJsonValue flag = object.value(QLatin1String("flag"));
        // A missing member comes back as an undefined value, which is no string either, so absence
        // and a wrong type end the same way.
        if (!name.isString() || !zone.isString() || !flag.isString())
            return std::nullopt;
        cities.append(EarlierCity{name.toString(), zone.toString(), flag.toString()});
    }
    return cities;
}

} // namespace

// The checks go from the bytes outwards: what encode() writes, what the older reader makes of it,
// what load() accepts, and at last a whole ClockState that is closed and opened again.
class TestSavedCityExtras final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        // The cleared settings are written out at once, so that a store or model opened later in
        // the test finds no list and no pins.
        const auto settings = prefs::open();
        settings->clear();
        settings->sync();
    }

    void encodesExtrasOnlyWhereSet_data()
    {
        QTest::addColumn<SavedCity>("city");
        QTest::addColumn<QByteArray>("expected");
        const SavedCity plain{"Bangalore", "Asia/Kolkata", "🇮🇳"};
        QTest::addRow("nobody customised it: the three members")
            << plain << json("{'name':'Bangalore','timeZoneID':'Asia/Kolkata','flag':'🇮🇳'}");
        // All three extras are written here, since neither the times nor the days are the standard
        // ones.
        SavedCity priya{"Priya", "Asia/Kolkata", "🇮🇳", hours(600, 1140, WorkDays::sundayToThursday()), true};
        QTest::addRow("hours, days and pin after the three")
            << priya
            << json("{'name':'Priya','timeZoneID':'Asia/Kolkata','flag':'🇮🇳','hours':'10:00-19:00',"
                    "'days':['sun','mon','tue','wed','thu'],'pin':true}");
        // Monday to Friday are the standard days, so there is no 'days' member. Times and days are
        // left out independently of each other.
        SavedCity late{"Late", "UTC", "", hours(600, 1140, WorkDays::mondayToFriday())};
        QTest::addRow("only the times differ") << late
                                               << json("{'name':'Late','timeZoneID':'UTC','flag':'','hours':"
                                                       "'10:00-19:00'}");
        // 540 and 1020 are 09:00 and 17:00, the standard times, so only the days are written.
        SavedCity short4{"Four", "UTC", "", hours(540, 1020, WorkDays::mondayToThursday())};
        QTest::addRow("only the days differ")
            << short4
            << json("{'name':'Four','timeZoneID':'UTC','flag':'','days':['mon','tue','wed','thu']}");
        // Hours that are set but equal to the standard leave no trace in the document, so the
        // reader cannot tell them from hours never set.
        SavedCity standard{"Std", "UTC", "", WorkingHours::standard()};
        QTest::addRow("the standard hours are no extra")
            << standard << json("{'name':'Std','timeZoneID':'UTC','flag':''}");
        SavedCity pinned{"NY", "America/New_York", "🇺🇸", std::nullopt, true};
        QTest::addRow("only the pin") << pinned
                                      << json("{'name':'NY','timeZoneID':'America/New_York','flag':'🇺🇸',"
                                              "'pin':true}");
    }
    void encodesExtrasOnlyWhereSet()
    {
        QFETCH(SavedCity, city);
        QFETCH(QByteArray, expected);
        const QByteArray document = SavedCityStore::encode({city});
        QCOMPARE(document, '[' + expected + ']');
        const auto decoded = SavedCityStore::decode(document);
        QVERIFY(decoded);
        // The document does not hold standard hours, so the decoded city has none. The expected
        // city is brought to the same form first, or the "Std" row would fail.
        SavedCity normal = city;
        if (normal.hours == WorkingHours::standard())
            normal.hours.reset();
        // value(0) gives a default-built city when the list is empty, so a lost city shows up as a
        // failed comparison and not as a crash.
        QCOMPARE(decoded->value(0), normal);
    }

    // An earlier build reads a list with extras as the same cities, in the same order.
    void anEarlierBuildReadsTheSameCities()
    {
        // Priya appears twice, with extras and without, so a reader that merged equal names and
        // zones or changed the order would be noticed. The night desk has hours across midnight.
        const QList<SavedCity> cities{
            {"San Francisco", "America/Los_Angeles", "🇺🇸"},
            {"Priya", "Asia/Kolkata", "🇮🇳", hours(600, 1140, WorkDays::sundayToThursday()), true},
            {"Night desk", "Europe/Berlin", "🇩🇪", hours(1320, 360, WorkDays::mondayToFriday())},
            {"New York", "America/New_York", "🇺🇸", std::nullopt, true},
            {"Priya", "Asia/Kolkata", "🇮🇳"},
        };
        const QByteArray document = SavedCityStore::encode(cities);
        const auto earlier = earlierBuildDecode(document);
        QVERIFY(earlier);
        QList<EarlierCity> expected;
        for (const SavedCity& city : cities)
            expected.append({city.name, city.timeZoneID, city.flag});
        QCOMPARE(*earlier, expected);
        // And what the earlier build writes back (the three members) reads here as the same cities.
        QList<SavedCity> threeMembers;
        for (const EarlierCity& city : *earlier)
            threeMembers.append({city.name, city.timeZoneID, city.flag});
        // The extras do not survive this way round, as threeMembers has neither hours nor pins.
        // What must hold is that the shorter list is still readable and keeps its order.
        const auto again = SavedCityStore::decode(SavedCityStore::encode(threeMembers));
        QVERIFY(again);
        QCOMPARE(*again, threeMembers);
    }

    // A member that cannot be read leaves that part standard; the city and the rest of the list load.
    void unreadableExtrasKeepTheirCity_data()
    {
        QTest::addColumn<QByteArray>("extras");
        QTest::addColumn<std::optional<WorkingHours>>("hours");
        QTest::addColumn<bool>("pinned");
        const std::optional<WorkingHours> none;
        QTest::addRow("hours past the day") << json(",'hours':'10:00-25:00'") << none << false;
        // 10:03 is a valid time of day, but not one that working hours may start at. It is
        // refused, not rounded.
        QTest::addRow("hours off the grid") << json(",'hours':'10:03-19:00'") << none << false;
        QTest::addRow("hours as a number") << json(",'hours':600") << none << false;
        QTest::addRow("hours as an object") << json(",'hours':{'from':'10:00'}") << none << false;
        // One bad entry spoils the whole member: the result is no own days at all, not Sunday
        // alone.
        QTest::addRow("an unknown day") << json(",'days':['sun','funday']") << none << false;
        QTest::addRow("no days") << json(",'days':[]") << none << false;
        QTest::addRow("days as text") << json(",'days':'sun-thu'") << none << false;
        QTest::addRow("days with a number") << json(",'days':['mon',2]") << none << false;
        // Only a JSON boolean counts as a pin; text is not converted.
        QTest::addRow("pin as text") << json(",'pin':'yes'") << none << false;
        QTest::addRow("pin null") << json(",'pin':null") << none << false;
        // Each member is judged alone. The days are taken, and the times fall back to the standard
        // 540 and 1020.
        QTest::addRow("bad hours, good days")
            << json(",'hours':'late','days':['mon','tue','wed','thu']")
            << std::optional(hours(540, 1020, WorkDays::mondayToThursday())) << false;
        // The bad days become Monday to Friday, while the times 22:00 to 06:00 and the pin are
        // kept.
        QTest::addRow("good hours, bad days, good pin")
            << json(",'hours':'22:00-06:00','days':7,'pin':true")
            << std::optional(hours(1320, 360, WorkDays::mondayToFriday())) << true;
        // Thursday is named twice and in two spellings, and still gives the plain set from Sunday
        // to Thursday.
        QTest::addRow("days in any order and case")
            << json(",'days':['Thu','sun','MON','tue','wed','thu']")
            << std::optional(hours(540, 1020, WorkDays::sundayToThursday())) << false;
    }
    void unreadableExtrasKeepTheirCity()
    {
        QFETCH(QByteArray, extras);
        QFETCH(std::optional<WorkingHours>, hours);
        QFETCH(bool, pinned);
        // The extras are put inside the object of B, after its flag, which is why each row starts
        // with a comma. A and C stand around it to show that its neighbours load unharmed.
        const QByteArray document = json("[{'name':'A','timeZoneID':'Asia/Tokyo','flag':'a'},"
                                         "{'name':'B','timeZoneID':'Asia/Kolkata','flag':'b'") +
                                    extras +
                                    json("},{'name':'C','timeZoneID':'Europe/Paris','flag':'c','pin':true}]");
        {
            // The block ends the life of this settings object before load() opens the settings
            // again.
            const auto settings = prefs::open();
            settings->setValue(prefs::savedCitiesKey, document);
            settings->sync();
        }
        const QList<City> loaded = SavedCityStore(prefs::savedCitiesKey).load();
        QCOMPARE(loaded.size(), 3);
        QCOMPARE(loaded.at(1).name, u"B");
        // Where nothing could be read, the optional has to stay empty; standard hours filled in by
        // load() would fail here.
        QCOMPARE(loaded.at(1).hours, hours);
        QCOMPARE(loaded.at(1).pinned, pinned);
        QVERIFY(!loaded.at(0).hours && !loaded.at(0).pinned);
        QVERIFY(loaded.at(2).pinned);
    }

    // Through the model: a city's own hours and pin survive a restart; the others stay three-member.
    void survivesARestart()
    {
        {
            // The first model is gone at the end of this block, so the second can know the hours
            // and the pin only from the settings.
            ClockState state;
            const QUuid bangalore = state.cities().at(12).id;
            QCOMPARE(state.cities().at(12).name, u"Bangalore");
            QVERIFY(state.setWorkingHours(bangalore, hours(600, 1140, WorkDays::sundayToThursday())));
            QVERIFY(state.setPinned(bangalore, true));
        }
        const QByteArray document = prefs::open()->value(prefs::savedCitiesKey).toByteArray();
        const QJsonArray array = QJsonDocument::fromJson(document).array();
        QCOMPARE(array.size(), 14);
        // Bangalore has its three members plus hours, days and pin, because its times and its days
        // both differ from the standard. A change to one city must not add members to the other
        // thirteen.
        for (qsizetype i = 0; i < array.size(); ++i)
            QCOMPARE(array.at(i).toObject().size(), i == 12 ? 6 : 3);
        ClockState again;
        QCOMPARE(again.cities().at(12).hours, std::optional(hours(600, 1140, WorkDays::sundayToThursday())));
        QVERIFY(again.cities().at(12).pinned);
        QCOMPARE(again.pinnedCount(), 1);
    }
};

// The class has Q_OBJECT in a source file, so the moc output must be included below it.
QTEST_GUILESS_MAIN(TestSavedCityExtras)
#include "test_saved_city_extras.moc"

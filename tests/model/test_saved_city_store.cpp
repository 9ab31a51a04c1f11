// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "ClockState.h"
#include "DefaultCities.h"
#include "Preferences.h"
#include "SavedCityStore.h"
#include "SettingsFile.h"
#include "TimeServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>

#include <unistd.h>

using namespace hourglide;

namespace {

// Keeps the order and any duplicates, so a comparison of names also checks the order of the list.
QStringList names(const QList<City>& cities)
{
    QStringList list;
    for (const City& c : cities)
        list.append(c.name);
    return list;
}

QStringList defaultNames()
{
    return names(defaultCities());
}

// Takes a QVariant because the tests also store values of the wrong type, such as a list of texts.
// sync() writes the value out before a model reads it.
void store(const QVariant& value)
{
    const auto settings = prefs::open();
    settings->setValue(prefs::savedCitiesKey, value);
    settings->sync();
}

// Opens the settings anew on each call, so it sees what others have written. A missing key gives
// an invalid QVariant. The settings file must be usable, as open() returns null otherwise.
QVariant stored(const QString& key = prefs::savedCitiesKey)
{
    return prefs::open()->value(key);
}

// Documents are written with ' for " to keep them readable here.
QByteArray json(const char* text)
{
    return QByteArray(text).replace('\'', '"');
}

QString settingsFile()
{
    return prefs::filePath();
}

} // namespace

// The tests cover three layers: encode() and decode() on plain bytes, loading and saving through
// SavedCityStore or ClockState, and the prefs functions on a damaged or missing file. They share
// one settings file, so each starts from the state that init() sets up.
class TestSavedCityStore final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Settings go to a test folder even when the program is run by hand, never the user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // A test that stopped early can leave a directory or a damaged file at the settings path. That
    // has to go first, since prefs::open() returns null for an unusable file and the clearing
    // below needs an object.
    void init()
    {
        const QString file = settingsFile();
        if (QFileInfo(file).isDir())
            QDir(file).removeRecursively();
        else if (prefs::unusableReason())
            QFile::remove(file);
        const auto settings = prefs::open();
        settings->clear();
        settings->sync();
    }

    // The bytes are fixed: no spaces, the members in the order name, timeZoneID, flag. A
    // QJsonObject sorts its keys, so a document built from one would begin with the flag.
    void encodesExactBytes_data()
    {
        QTest::addColumn<QList<SavedCity>>("cities");
        QTest::addColumn<QByteArray>("expected");
        QTest::addRow("one city, UTF-8 flag, slash not escaped")
            << QList<SavedCity>{{"Zagreb", "Europe/Zagreb", "🇭🇷"}}
            << json("[{'name':'Zagreb','timeZoneID':'Europe/Zagreb','flag':'🇭🇷'}]");
        QTest::addRow("empty list") << QList<SavedCity>{} << QByteArray("[]");
        QTest::addRow("quotes, backslash and a control character are escaped")
            << QList<SavedCity>{{"A \"B\" \\ C\n", "UTC", ""}, {"São Paulo", "America/Sao_Paulo", "🇧🇷"}}
            << QByteArray("[{\"name\":\"A \\\"B\\\" \\\\ C\\n\",\"timeZoneID\":\"UTC\",\"flag\":\"\"},"
                          "{\"name\":\"São Paulo\",\"timeZoneID\":\"America/Sao_Paulo\",\"flag\":\"🇧🇷\"}]");
    }
    void encodesExactBytes()
    {
        QFETCH(QList<SavedCity>, cities);
        QFETCH(QByteArray, expected);
        QCOMPARE(SavedCityStore::encode(cities), expected);
        // The same bytes are read back, so the escapes are checked in both directions.
        QCOMPARE(SavedCityStore::decode(expected), cities);
    }

    void decodes_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QStringList>("zones");
        // The C++ literal holds \/ in the JSON text, which means a plain slash there.
        QTest::addRow("escaped slashes") << json("[{'name':'Z','timeZoneID':'Europe\\/Zagreb','flag':'x'}]")
                                         << true << QStringList{"Europe/Zagreb"};
        QTest::addRow("any member order") << json("[{'flag':'x','timeZoneID':'Asia/Tokyo','name':'T'}]")
                                          << true << QStringList{"Asia/Tokyo"};
        QTest::addRow("unknown members ignored")
            << json("[{'name':'T','id':7,'timeZoneID':'Asia/Tokyo','flag':'x','extra':{'a':[1]}}]") << true
            << QStringList{"Asia/Tokyo"};
        QTest::addRow("pretty-printed") << QByteArray("[\n  {\n \"name\": \"T\", \"timeZoneID\": \"UTC\", "
                                                      "\"flag\": \"\" }\n]\n")
                                        << true << QStringList{"UTC"};
        // An empty array is a readable list with no cities, while the empty value below is no
        // document. Only the second counts as unreadable.
        QTest::addRow("empty array") << QByteArray("[]") << true << QStringList{};
        QTest::addRow("not JSON") << QByteArray("[{\"name\":") << false << QStringList{};
        QTest::addRow("empty value") << QByteArray("") << false << QStringList{};
        QTest::addRow("object at top level")
            << json("{'name':'T','timeZoneID':'UTC','flag':''}") << false << QStringList{};
        QTest::addRow("element not an object") << json("['UTC']") << false << QStringList{};
        // A missing member makes the whole document unreadable; the good city A is not rescued
        // from it.
        QTest::addRow("missing flag") << json("[{'name':'A','timeZoneID':'UTC','flag':'x'},"
                                              "{'name':'B','timeZoneID':'UTC'}]")
                                      << false << QStringList{};
        // Numbers are not turned into text, so the name has to be a JSON string.
        QTest::addRow("number for a name")
            << json("[{'name':1,'timeZoneID':'UTC','flag':''}]") << false << QStringList{};
        QTest::addRow("null flag") << json("[{'name':'A','timeZoneID':'UTC','flag':null}]") << false
                                   << QStringList{};
    }
    void decodes()
    {
        QFETCH(QByteArray, document);
        QFETCH(bool, readable);
        QFETCH(QStringList, zones);
        const auto decoded = SavedCityStore::decode(document);
        QCOMPARE(decoded.has_value(), readable);
        // An unreadable document has no zones to compare, and the optional must not be read.
        if (!decoded)
            return;
        QStringList got;
        for (const SavedCity& c : *decoded)
            got.append(c.timeZoneID);
        QCOMPARE(got, zones);
    }

    void loads_data()
    {
        QTest::addColumn<QVariant>("value"); // invalid: nothing stored
        QTest::addColumn<QStringList>("expected");
        QTest::addRow("first start") << QVariant() << defaultNames();
        // The list is readable here, but a list with no cities still brings the defaults.
        QTest::addRow("empty array") << QVariant(QByteArray("[]")) << defaultNames();
        // The one city is dropped for its zone, which leaves the same case as an empty array.
        QTest::addRow("every zone unknown")
            << QVariant(json("[{'name':'A','timeZoneID':'Nowhere/A','flag':''}]")) << defaultNames();
        // Only B is left out. Europe/Kiev is the older name of Europe/Kyiv and still counts as a
        // known zone.
        QTest::addRow("unknown zone among valid ones")
            << QVariant(json("[{'name':'A','timeZoneID':'Asia/Tokyo','flag':''},"
                             "{'name':'B','timeZoneID':'Nowhere/B','flag':''},"
                             "{'name':'C','timeZoneID':'Europe/Kiev','flag':''}]"))
            << QStringList{"A", "C"};
        // ABC-3 is a complete POSIX rule, an abbreviation with an offset, and the other two have
        // its general shape. Only Etc/UTC is an entry of the time-zone database.
        QTest::addRow("texts shaped like POSIX rules are no zones")
            << QVariant(json("[{'name':'Z','timeZoneID':'EuropeyZagreb','flag':''},"
                             "{'name':'M','timeZoneID':'Mars','flag':''},"
                             "{'name':'U','timeZoneID':'Etc/UTC','flag':''},"
                             "{'name':'A','timeZoneID':'ABC-3','flag':''}]"))
            << QStringList{"U"};
        // Unlike an unknown zone, a missing member costs the whole list and not just its own city.
        QTest::addRow("one element lacks flag")
            << QVariant(json("[{'name':'A','timeZoneID':'UTC','flag':''},{'name':'B','timeZoneID':'UTC'}]"))
            << defaultNames();
        // QSettings marks byte arrays in an INI file, and an unmarked value comes back as text.
        // Such a value is read as well.
        QTest::addRow("stored as text, not bytes")
            << QVariant(QString::fromUtf8(json("[{'name':'Txt','timeZoneID':'UTC','flag':''}]")))
            << QStringList{"Txt"};
        QTest::addRow("a list of texts") << QVariant(QStringList{"a", "b"}) << defaultNames();
        QTest::addRow("duplicates keep order")
            << QVariant(json(
                   "[{'name':'D','timeZoneID':'UTC','flag':''},"
                   "{'name':'D','timeZoneID':'UTC','flag':''},{'name':'E','timeZoneID':'UTC','flag':''}]"))
            << QStringList{"D", "D", "E"};
    }
    void loads()
    {
        QFETCH(QVariant, value);
        QFETCH(QStringList, expected);
        // The first row holds an invalid value and must leave the key absent, so nothing is stored
        // for it.
        if (value.isValid())
            store(value);
        // Read after storing and before the model exists, so the later comparison shows only what
        // loading did.
        const QVariant before = stored();
        ClockState state;
        QCOMPARE(names(state.cities()), expected);
        QCOMPARE(stored(), before); // loading never writes
        // This holds for the unreadable rows too, as the copy is made by a save and not by a load.
        QVERIFY(!prefs::open()->contains(prefs::unreadableSavedCitiesKey));

        // Ids must differ even between cities that are equal in all else: the list D, D, E has to
        // give three.
        QSet<QUuid> ids;
        for (const City& c : state.cities())
            ids.insert(c.id);
        QCOMPARE(ids.size(), state.cities().size());
    }

    // Only the zone decides whether a stored city is kept. An empty name or flag is no reason to
    // drop or replace it.
    void flagsAndNamesAreKeptAsStored()
    {
        store(json("[{'name':'','timeZoneID':'UTC','flag':''}]"));
        ClockState state;
        QCOMPARE(state.cities().size(), 1);
        QCOMPARE(state.cities().at(0).name, QString());
        QCOMPARE(state.cities().at(0).flag, QString());
    }

    void saveDropsUnknownZonesAndRoundTrips()
    {
        // B is lost when the list is loaded, and the save after the next change writes the list
        // without it.
        store(json("[{'name':'A','timeZoneID':'Asia/Tokyo','flag':'1'},"
                   "{'name':'B','timeZoneID':'Nowhere/B','flag':'2'}]"));
        // Ids are not part of the document, so a later model makes new ones. These are collected
        // to show that none comes back.
        QList<QUuid> firstIDs;
        {
            ClockState state;
            // Adding a city equal to one already there is allowed and makes a second entry.
            state.addCity(QStringLiteral("A"), QStringLiteral("Asia/Tokyo"), QStringLiteral("1"));
            for (const City& c : state.cities())
                firstIDs.append(c.id);
        }
        QCOMPARE(stored().toByteArray(), json("[{'name':'A','timeZoneID':'Asia/Tokyo','flag':'1'},"
                                              "{'name':'A','timeZoneID':'Asia/Tokyo','flag':'1'}]"));
        ClockState again;
        QCOMPARE(names(again.cities()), (QStringList{"A", "A"}));
        QVERIFY(!firstIDs.contains(again.cities().at(0).id));
        QVERIFY(!firstIDs.contains(again.cities().at(1).id));
    }

    void fallbackZoneIsStoredAndResolvesAgain()
    {
        // The local name hides the helper store() within this test.
        SavedCityStore store(prefs::savedCitiesKey);
        QVERIFY(store.save({City::make(QStringLiteral("Nowhere"), time::fallbackZone(), fallbackFlag)}));
        const QList<City> loaded = store.load();
        // If the zone were saved under an id that load() does not know, the city would be dropped
        // and the 14 defaults would come back instead of one city.
        QCOMPARE(loaded.size(), 1);
        QCOMPARE(loaded.at(0).timeZone.offsetFromUtc(QDateTime::currentDateTimeUtc()), 0);
    }

    // Other tests pick default cities by their place, such as 2 for New York and 12 for Bangalore,
    // so a change in the order here reaches them too.
    void defaultsMatchTheFirstStartTable()
    {
        const QList<City>& cities = defaultCities();
        QCOMPARE(cities.size(), 14);
        QStringList rows;
        // Name, zone id and flag are joined into one text per city, so a failed comparison names
        // the first row that differs.
        for (const City& c : cities)
            rows.append(c.name + u'|' + time::identifierOf(c.timeZone) + u'|' + c.flag);
        QCOMPARE(rows,
                 (QStringList{"San Francisco|America/Los_Angeles|🇺🇸", "Chicago|America/Chicago|🇺🇸",
                              "New York|America/New_York|🇺🇸", "UTC|UTC|🌐", "Lisbon|Europe/Lisbon|🇵🇹",
                              "Dublin|Europe/Dublin|🇮🇪", "London|Europe/London|🇬🇧", "Krakow|Europe/Warsaw|🇵🇱",
                              "Zagreb|Europe/Zagreb|🇭🇷", "Stockholm|Europe/Stockholm|🇸🇪",
                              "Helsinki|Europe/Helsinki|🇫🇮", "Lviv|Europe/Kyiv|🇺🇦",
                              "Bangalore|Asia/Kolkata|🇮🇳", "Manila|Asia/Manila|🇵🇭"}));
    }

    // An unreadable list is kept aside once, exactly as it was stored, before the first save replaces it.
    void unreadableValueIsKeptOnce_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addRow("bytes") << QVariant(json("[{'name':'Mine','timeZoneID':'UTC'}]"));
        // The bytes are not valid UTF-8, so a copy that went through a QString would not equal the
        // original. The length is given as 10: two bytes, a space and seven letters.
        QTest::addRow("not JSON") << QVariant(QByteArray("\xff\xfe garbage", 10));
        QTest::addRow("a list of texts") << QVariant(QStringList{"a", "b"});
    }
    void unreadableValueIsKeptOnce()
    {
        QFETCH(QVariant, value);
        store(value);
        ClockState state;
        QCOMPARE(names(state.cities()), defaultNames());
        QVERIFY(!prefs::open()->contains(prefs::unreadableSavedCitiesKey)); // not before a save

        state.addCity(QStringLiteral("Tokyo"), QStringLiteral("Asia/Tokyo"), QString());
        // The comparison is between QVariants, so a list of texts must be kept as a list and not
        // as its text form.
        QCOMPARE(stored(prefs::unreadableSavedCitiesKey), value);
        // The new list starts from the defaults the model was showing, so it holds 14 cities and
        // Tokyo.
        QCOMPARE(SavedCityStore::decode(stored().toByteArray())->size(), defaultCities().size() + 1);

        // Once only: a later save leaves the key alone.
        prefs::open()->remove(prefs::unreadableSavedCitiesKey);
        // The stored list is readable by now, so this save has nothing to put aside and must not
        // bring the removed key back.
        state.addCity(QStringLiteral("Paris"), QStringLiteral("Europe/Paris"), QString());
        QVERIFY(!prefs::open()->contains(prefs::unreadableSavedCitiesKey));
    }

    // The kept value is a valid list here, so a load that fell back to it would show "Old" in
    // place of the defaults.
    void keptValueIsNeverReadBack()
    {
        const auto settings = prefs::open();
        settings->setValue(prefs::unreadableSavedCitiesKey,
                           json("[{'name':'Old','timeZoneID':'UTC','flag':''}]"));
        settings->sync();
        ClockState state;
        QCOMPARE(names(state.cities()), defaultNames());
    }

    // A file that is there but cannot be read: the default list, no change written over it, and no
    // first-run window at every start (its completion could not be stored either).
    void unreadableFileIsLeftAsItIs_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("readable"); // by its permissions
        QTest::addColumn<QString>("reason");
        // The literal is split after \x7f because E is a hexadecimal digit and would be read as
        // part of the escape.
        QTest::addRow("not a settings file") << QByteArray("\x7f"
                                                           "ELF\x02\x01\x01\0\0\0 binary\n\x01\x02\n")
                                             << true << "not a settings file";
        // One line that is no setting rejects the whole file, even though the lines above it are
        // well formed. The stored "false" is therefore not used, and onboarding counts as done.
        QTest::addRow("a stray line among settings")
            << json("[General]\nhasCompletedOnboarding=false\nsavedCities_v1=[]\nwhere was I\n") << true
            << "not a settings file";
        QTest::addRow("a section left open")
            << QByteArray("[General\nsavedCities_v1=[]\n") << true << "not a settings file";
        // The content is in order, so only the permissions can give the reason.
        QTest::addRow("not readable")
            << json("[General]\nsavedCities_v1=[]\n") << false << "permission denied";
    }
    void unreadableFileIsLeftAsItIs()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, readable);
        QFETCH(QString, reason);
        // The superuser could open the file, so prefs would find it usable and the row would not
        // test anything.
        if (!readable && ::geteuid() == 0)
            QSKIP("the superuser reads a file whatever its permissions");
        QFile file(settingsFile());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        // Closing writes the bytes out, so that prefs sees the whole content when it looks at the
        // file.
        file.close();
        // The owner may still write, so the system itself would not stop a save. The file stays
        // unchanged only if prefs refuses to write to what it could not read.
        if (!readable)
            QVERIFY(file.setPermissions(QFileDevice::WriteOwner));

        QCOMPARE(prefs::unusableReason(), reason);
        QVERIFY(!prefs::open());
        QVERIFY(prefs::hasCompletedOnboarding());
        // The model works from memory when there is no usable file: Tokyo joins the list although
        // the save is reported as failed.
        ClockState state;
        QCOMPARE(names(state.cities()), defaultNames());
        state.addCity(QStringLiteral("Tokyo"), QStringLiteral("Asia/Tokyo"), QString());
        QVERIFY(state.lastSaveFailed());
        QCOMPARE(state.cities().constLast().name, u"Tokyo");
        // Single settings follow the same rule as the list; both the write and the removal have to
        // report failure.
        QVERIFY(!prefs::writeBool(prefs::hasCompletedOnboardingKey, true));
        QVERIFY(!prefs::remove(prefs::savedCitiesKey));

        // Read permission is given back first, as the test could not compare the content without
        // it. The bytes must match exactly, so even a tidied copy would fail.
        QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content);
    }

    void firstRunIsDoneOnlyWhenRecordedOrUnreadable_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: no file
        QTest::addColumn<bool>("done");
        QTest::addRow("no file") << QByteArray() << false;
        // The file is usable and the key is absent, which means not done. An unusable file gives
        // the opposite answer.
        QTest::addRow("other settings only") << json("[General]\nsavedCities_v1=[]\n") << false;
        QTest::addRow("recorded") << json("[General]\nhasCompletedOnboarding=true\n") << true;
        QTest::addRow("recorded as not done") << json("[General]\nhasCompletedOnboarding=false\n") << false;
        QTest::addRow("unreadable") << QByteArray("no settings here\n") << true;
    }
    void firstRunIsDoneOnlyWhenRecordedOrUnreadable()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, done);
        // init() opens and syncs the settings and may leave a file behind, so it is removed for
        // the row that needs none.
        QFile::remove(settingsFile());
        if (!content.isEmpty()) {
            // The file is closed at the end of the block, which writes out its content before the
            // check below.
            QFile file(settingsFile());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        QCOMPARE(prefs::hasCompletedOnboarding(), done);
    }

    void failedWriteLosesNothing()
    {
        const QByteArray unreadable("not a list");
        // The unreadable value must be there before the model loads, as the test later looks for
        // the copy made of it.
        store(unreadable);
        ClockState state;

        // A directory where the settings file belongs makes every write fail, even for root.
        const QString file = settingsFile();
        QVERIFY(QFile::remove(file));
        QVERIFY(QDir().mkpath(file));
        // A separate store confirms that saving fails at this point, without a change to the list
        // in the model.
        SavedCityStore probe(prefs::savedCitiesKey);
        QVERIFY(!probe.save(state.cities()));

        // The save behind this call fails, but the city stays in the list, which then has 15
        // entries.
        state.addCity(QStringLiteral("Tokyo"), QStringLiteral("Asia/Tokyo"), QString());
        QCOMPARE(state.cities().constLast().name, u"Tokyo");
        QCOMPARE(state.cities().size(), defaultCities().size() + 1);

        // The old file went with the first removal, so what is found from here on must come from
        // the memory of the model, the unreadable value included.
        QVERIFY(QDir(file).removeRecursively());
        // A save writes the whole list and not just the latest change, so this one also stores
        // Tokyo: 14 defaults and two more.
        state.addCity(QStringLiteral("Paris"), QStringLiteral("Europe/Paris"), QString());
        const auto saved = SavedCityStore::decode(prefs::open()->value(prefs::savedCitiesKey).toByteArray());
        QVERIFY(saved);
        QCOMPARE(saved->size(), defaultCities().size() + 2);
        // Tokyo was added before Paris, so it stands last but one, at place 14 of 16.
        QCOMPARE(saved->at(saved->size() - 2).name, u"Tokyo");
        // The failed attempt did not use up the one copy of the unreadable value.
        QCOMPARE(stored(prefs::unreadableSavedCitiesKey).toByteArray(), unreadable);
    }
};

// Creates the application object and runs the private slots in the order they are declared, with
// each _data function supplying the rows for the slot it is named after.
QTEST_GUILESS_MAIN(TestSavedCityStore)
#include "test_saved_city_store.moc"

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

// What a city's own name may be, and how a typed name finds its city.
#include "CityName.h"
#include "TimeServices.h"

#include <QTest>

using namespace hourglide;

// Lets a data table column hold the optional problem, so rows can store it and QFETCH can read it
// back under the same type.
Q_DECLARE_METATYPE(std::optional<hourglide::CityNameProblem>)

class TestCityName final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void problems_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<std::optional<CityNameProblem>>("problem");
        QTest::addColumn<QString>("kept");
        // Typed, because a row's values must have exactly the type of their column; a bare
        // std::nullopt would not fit.
        const std::optional<CityNameProblem> none;
        QTest::addRow("a person") << "Priya" << none << "Priya";
        QTest::addRow("trimmed") << "  Tokyo office \t" << none << "Tokyo office";
        QTest::addRow("one character") << "X" << none << "X";
        QTest::addRow("64 characters") << QString(64, u'a') << none << QString(64, u'a');
        // Counted in characters, not UTF-16 units: 64 emoji flags' halves are 128 characters.
        QTest::addRow("64 characters outside the BMP")
            << QString::fromUcs4(std::u32string(64, U'\U0001F310').c_str()) << none
            << QString::fromUcs4(std::u32string(64, U'\U0001F310').c_str());
        QTest::addRow("65 characters") << QString(65, u'a') << std::optional(CityNameProblem::TooLong) << "";
        QTest::addRow("empty") << "" << std::optional(CityNameProblem::Empty) << "";
        QTest::addRow("only spaces") << "   " << std::optional(CityNameProblem::Empty) << "";
        QTest::addRow("a tab inside") << "Pri\tya" << std::optional(CityNameProblem::ControlCharacter) << "";
        QTest::addRow("a line break") << "Pri\nya" << std::optional(CityNameProblem::ControlCharacter) << "";
        // The hex escape ends at the bracket, which is no hex digit, so the name holds the single
        // character 0x1B followed by plain text.
        QTest::addRow("a terminal escape")
            << "Pri\x1b[31mya" << std::optional(CityNameProblem::ControlCharacter) << "";
        // U+2028 is a separator in Unicode rather than a control code, yet it has to be reported
        // as ControlCharacter too.
        QTest::addRow("a line separator")
            << QStringLiteral("Pri\u2028ya") << std::optional(CityNameProblem::ControlCharacter) << "";
        QTest::addRow("accents and scripts") << "São Paulo · प्रिया" << none << "São Paulo · प्रिया";
    }
    void problems()
    {
        QFETCH(QString, name);
        QFETCH(std::optional<CityNameProblem>, problem);
        QFETCH(QString, kept);
        QCOMPARE(cityNameProblem(name), problem);
        // Tidying is compared for accepted names alone, so the empty text in the rows with a
        // problem is not an expected result.
        if (!problem)
            QCOMPARE(tidyCityName(name), kept);
    }

    void matching_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("found"); // -1: none
        QTest::addRow("as written") << "Zürich" << 1;
        QTest::addRow("case") << "ZÜRICH" << 1;
        QTest::addRow("without its accent") << "zurich" << 1;
        // A plain u followed by the combining diaeresis U+0308 has to match the single character ü
        // in the list.
        QTest::addRow("decomposed") << QStringLiteral("Zu\u0308rich") << 1;
        // London stands at index 0 and again at index 2, and the lower index must win.
        QTest::addRow("the first of two") << "london" << 0;
        QTest::addRow("spaces around") << "  Sao Paulo " << 3;
        QTest::addRow("a part is not enough") << "Lon" << -1;
        QTest::addRow("nothing") << "" << -1;
    }
    void matching()
    {
        QFETCH(QString, typed);
        QFETCH(int, found);
        // One zone for all four cities, so that the name alone can decide the match.
        const QTimeZone utc = time::fallbackZone();
        const QList<City> cities{City::make("London", utc, "x"), City::make("Zürich", utc, "x"),
                                 City::make("London", utc, "y"), City::make("São Paulo", utc, "z")};
        const auto index = findCityByName(cities, typed);
        // For -1 both sides must be false. Only when there is an index is its value compared, so
        // an empty optional is not dereferenced.
        QCOMPARE(index.has_value(), found >= 0);
        if (index)
            QCOMPARE(*index, qsizetype(found));
    }

    void singleLine()
    {
        // Tab, line feed and the paragraph separator U+2029 each turn into one space, so seven
        // characters stay seven.
        QCOMPARE(singleLineText(QStringLiteral("A\tB\nC\u2029D")), QStringLiteral("A B C D"));
    }
};

QTEST_MAIN(TestCityName)
#include "test_city_name.moc"

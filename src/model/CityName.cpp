// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "CityName.h"

namespace hourglide {

namespace {

// Characters that break a name over lines or steer a terminal.
bool isControl(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    // The line and paragraph separators U+2028 and U+2029 are outside the control category, so
    // they are tested beside it.
    return category == QChar::Other_Control || category == QChar::Separator_Line ||
           category == QChar::Separator_Paragraph;
}

} // namespace

QString tidyCityName(const QString& name)
{
    return name.trimmed();
}

int cityNameLength(const QString& name)
{
    const QString tidy = tidyCityName(name);
    int length = 0;
    for (auto it = tidy.cbegin(); it != tidy.cend(); ++it) {
        // A surrogate pair is stepped over as one character; a lone half counts as one too. The
        // end is checked before the next unit is read.
        if (it->isHighSurrogate() && it + 1 != tidy.cend() && (it + 1)->isLowSurrogate())
            ++it;
        ++length;
    }
    return length;
}

std::optional<CityNameProblem> cityNameProblem(const QString& name)
{
    const QString tidy = tidyCityName(name);
    // Trimming comes first, so a name of spaces alone is Empty, and a line break at the very end
    // is no ControlCharacter.
    if (tidy.isEmpty())
        return CityNameProblem::Empty;
    for (const char32_t c : tidy.toUcs4()) {
        if (isControl(c))
            return CityNameProblem::ControlCharacter;
    }
    if (cityNameLength(tidy) > maxCityNameLength)
        return CityNameProblem::TooLong;
    return std::nullopt;
}

QString singleLineText(QString text)
{
    for (QChar& c : text) {
        if (isControl(c.unicode()))
            c = u' ';
    }
    return text;
}

QString cityNameKey(QStringView name)
{
    // Decomposing splits "ü" into "u" and U+0308, a non-spacing mark the loop drops, so "Zürich"
    // ends as "zurich".
    const QString decomposed = name.trimmed().toString().normalized(QString::NormalizationForm_D);
    QString bare;
    bare.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            bare.append(c);
    }
    // Composing again rejoins what decomposing split without leaving marks, such as Hangul
    // syllables.
    return bare.toCaseFolded().normalized(QString::NormalizationForm_C);
}

std::optional<qsizetype> findCityByName(const QList<City>& cities, const QString& name)
{
    const QString key = cityNameKey(name);
    for (qsizetype i = 0; i < cities.size(); ++i) {
        if (cityNameKey(cities[i].name) == key)
            return i;
    }
    return std::nullopt;
}

} // namespace hourglide

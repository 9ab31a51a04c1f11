// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "SearchFold.h"

#include <QList>

namespace hourglide {

namespace {

// Letters that have no canonical decomposition but that a person types without their stroke.
const char16_t* spelledOut(char32_t c)
{
    // Only lower-case forms are listed because foldForSearch lowers the text before it asks: "Ł"
    // arrives here as "ł".
    switch (c) {
    case U'ß':
        return u"ss";
    case U'ł':
        return u"l";
    case U'ø':
        return u"o";
    case U'đ':
    case U'ð':
        return u"d";
    case U'ħ':
        return u"h";
    case U'ı':
        return u"i";
    case U'æ':
        return u"ae";
    case U'œ':
        return u"oe";
    case U'þ':
        return u"th";
    case U'ς':
        return u"σ";
    default:
        return nullptr;
    }
}

bool isApostrophe(char32_t c)
{
    return c == U'\'' || c == U'’' || c == U'ʼ' || c == U'ʻ' || c == U'`' || c == U'´';
}

} // namespace

QString foldForSearch(QStringView text)
{
    QString unmarked;
    unmarked.reserve(text.size());
    const QString decomposed = text.toString().normalized(QString::NormalizationForm_D);
    // Walks whole code points, so a character stored as a surrogate pair is classified as one.
    for (const char32_t c : QStringView(decomposed).toUcs4()) {
        if (QChar::category(c) != QChar::Mark_NonSpacing)
            unmarked.append(QChar::fromUcs4(c));
    }
    const QString lowered = unmarked.toLower();

    QString folded;
    folded.reserve(lowered.size());
    // True while nothing is written yet or the last character written is a blank. In "St. John's"
    // the full stop writes a blank, and the space after it is then skipped.
    bool blank = true; // no blank at the start
    for (const char32_t c : QStringView(lowered).toUcs4()) {
        // Must precede the letter test: Unicode counts U+02BC and U+02BB as letters, which would
        // keep them. The flag stays untouched, so "john" and "s" join.
        if (isApostrophe(c))
            continue;
        if (const char16_t* spelled = spelledOut(c)) {
            folded.append(QStringView(spelled));
            blank = false;
        } else if (QChar::isLetterOrNumber(c)) {
            folded.append(QChar::fromUcs4(c));
            blank = false;
        } else if (!blank) {
            folded.append(u' ');
            blank = true;
        }
    }
    // Runs are already collapsed, so at most one blank can trail.
    if (folded.endsWith(u' '))
        folded.chop(1);
    return folded;
}

} // namespace hourglide

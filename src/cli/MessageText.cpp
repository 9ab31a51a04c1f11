// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "MessageText.h"

#include <QStringView>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace hourglide::cli {

namespace {

// Builds the quoted text and the spelling hints used in messages. didYouMean asks closestName for
// a candidate, which filters by length before paying for editDistance, and then passes the winner
// through quoted. This limit governs both the length filter and the largest distance accepted.
constexpr int maxEdits = 2;

// Restricted Damerau-Levenshtein distance: a swap of two neighbours counts as one edit, so "lable"
// is one edit from "label".
int editDistance(QStringView a, QStringView b)
{
    const qsizetype n = a.size();
    const qsizetype m = b.size();
    // d[i][j] is the distance between the first i characters of a and the first j of b. The first
    // row and column are pure insertions or deletions, so they hold the lengths.
    std::vector<std::vector<int>> d(n + 1, std::vector<int>(m + 1));
    for (qsizetype i = 0; i <= n; ++i)
        d[i][0] = int(i);
    for (qsizetype j = 0; j <= m; ++j)
        d[0][j] = int(j);
    for (qsizetype i = 1; i <= n; ++i) {
        for (qsizetype j = 1; j <= m; ++j) {
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // For "lable" and "label" the last two letters are swapped: d[3][3] + 1 gives 1, where
            // two substitutions would give 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[n][m];
}

} // namespace

QString quoted(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += u'\'';
    // Goes by whole code points, so a character outside the basic plane is classified once and not
    // as two surrogates.
    for (const char32_t c : text.toUcs4()) {
        // The escaped cases continue with the next character; the others break out to the category
        // test below.
        switch (c) {
        case '\n':
            out += QLatin1String("\\n");
            continue;
        case '\r':
            out += QLatin1String("\\r");
            continue;
        case '\t':
            out += QLatin1String("\\t");
            continue;
        case '\\':
            out += QLatin1String("\\\\");
            continue;
        case '\'':
            out += QLatin1String("\\'");
            continue;
        default:
            break;
        }
        const QChar::Category category = QChar::category(c);
        if (category == QChar::Other_Control || category == QChar::Separator_Line ||
            category == QChar::Separator_Paragraph || category == QChar::Other_Format ||
            category == QChar::Other_Surrogate || category == QChar::Other_NotAssigned) {
            out += c < 0x100 ? QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'))
                             : QStringLiteral("\\u{%1}").arg(uint(c), 4, 16, QLatin1Char('0'));
        } else {
            out += QString::fromUcs4(&c, 1);
        }
    }
    out += u'\'';
    return out;
}

std::optional<QString> closestName(const QString& word, const QStringList& candidates)
{
    if (word.isEmpty() || candidates.contains(word))
        return std::nullopt;
    std::optional<QString> best;
    // Starts at 3, one past the limit, so only distances up to 2 are taken. The strict comparison
    // below keeps the earliest candidate on a tie.
    int bestDistance = maxEdits + 1;
    for (const QString& candidate : candidates) {
        // A candidate of one or two letters is within two edits of almost anything.
        if (candidate.size() <= maxEdits)
            continue;
        // Each edit changes the length by one at most.
        if (std::abs(candidate.size() - word.size()) > maxEdits)
            continue;
        const int distance = editDistance(word, candidate);
        if (distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

QString didYouMean(const QString& word, const QStringList& candidates, const QString& prefix)
{
    // The prefix is only added to the suggestion; candidates are compared without it.
    if (const auto name = closestName(word, candidates))
        return QStringLiteral(" (did you mean %1?)").arg(quoted(prefix + *name));
    return {};
}

} // namespace hourglide::cli

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "CityListHeader.h"

#include "CityListColumns.h"
#include "ForegroundStyle.h"
#include "PlainTextLabel.h"
#include "TextStyles.h"

#include <QHBoxLayout>
#include <QLabel>

namespace hourglide {

// Walks the same column table as CityRow, with equal widths and spacing, so a width changed there
// moves titles and cells together.
CityListHeader::CityListHeader(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("cityListHeader"));
    const QFont font = ui::systemFont(13, QFont::Bold);
    // Indexed by column number, so it needs an entry for every column in the shared table. The
    // dot's entry is never read; the flag's makes an empty label that still holds its width.
    const QString titles[] = {QString(),
                              QString(),
                              QStringLiteral("City"),
                              QStringLiteral("Day"),
                              QStringLiteral("24hr"),
                              QStringLiteral("12hr"),
                              QStringLiteral("Zone"),
                              QStringLiteral("Offset")};

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->setSpacing(columns::spacing);
    for (int i = 0; i < int(columns::all.size()); ++i) {
        const columns::Column& column = columns::all[i];
        if (i == columns::dot) {
            // A widget rather than a spacer item: the layout puts its spacing only between widgets.
            auto* blank = new QWidget(this);
            blank->setFixedSize(column.width, column.width);
            layout->addWidget(blank, 0, Qt::AlignVCenter);
            continue;
        }
        auto* title = new ui::PlainTextLabel(titles[i], this);
        title->setTextFormat(Qt::PlainText);
        title->setFont(font);
        // Fixed, so that a title's length cannot shift the columns after it. City starts at 8 + 14
        // + 22 + 14 = 58 pixels, whatever the texts are.
        title->setFixedWidth(column.width);
        title->setAlignment(column.alignment);
        ui::setForeground(title, ui::Foreground::Primary);
        layout->addWidget(title, 0, Qt::AlignVCenter);
    }
    // Takes the spare width on the right; the columns stay packed at the left, as in the rows.
    layout->addStretch(1);
}

} // namespace hourglide

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "MonthGrid.h"

#include "CalendarDays.h"
#include "DayCell.h"
#include "ForegroundStyle.h"
#include "PlainTextLabel.h"
#include "TextStyles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace hourglide {

namespace {
// Builds a title, a header and six week rows once, then refills, shows or hides them for whichever
// month is asked for. setMonth writes the dates into the existing cells and chooses the one cell
// that Tab reaches; a cell's request to move goes through moveFocus, which shifts that tab stop
// and the focus together. The row lists share one index, and only rows below m_rowsShown hold
// current data.
constexpr int maxRows = 6;
const char* const weekdayNames[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

// The header and the week rows share this spacing and these zero margins, which keeps each weekday
// name above its column.
QHBoxLayout* rowLayout(QWidget* row)
{
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(MonthGrid::cellSpacing);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return layout;
}
} // namespace

MonthGrid::MonthGrid(int gridWidth, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("monthGrid"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_title = new ui::PlainTextLabel(this);
    m_title->setObjectName(QStringLiteral("monthTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setFont(ui::headlineFont());
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setFixedWidth(gridWidth);
    m_title->setContentsMargins(0, 0, 0, 4);
    ui::setForeground(m_title, ui::Foreground::Primary);
    layout->addWidget(m_title);

    auto* header = new QWidget(this);
    QHBoxLayout* headerLayout = rowLayout(header);
    const QFont caption = ui::captionFont();
    auto addHeaderCell = [&](const QString& text, int width, Qt::Alignment alignment) {
        auto* label = new ui::PlainTextLabel(text, header);
        label->setTextFormat(Qt::PlainText);
        label->setFont(caption);
        label->setFixedWidth(width);
        label->setAlignment(alignment | Qt::AlignVCenter);
        ui::setForeground(label, ui::Foreground::Secondary);
        headerLayout->addWidget(label);
    };
    addHeaderCell(QStringLiteral("CW"), weekNumberWidth, Qt::AlignLeft);
    for (const char* name : weekdayNames)
        addHeaderCell(QString::fromLatin1(name), DayCell::width, Qt::AlignHCenter);
    layout->addWidget(header);

    // pixelSize() is -1 for a font sized in points, so this relies on the body font being sized in
    // pixels.
    const QFont weekFont = ui::monospacedFont(ui::bodyFont().pixelSize());
    for (int r = 0; r < maxRows; ++r) {
        auto* row = new QWidget(this);
        QHBoxLayout* cellsLayout = rowLayout(row);
        auto* week = new ui::PlainTextLabel(row);
        week->setTextFormat(Qt::PlainText);
        week->setFont(weekFont);
        week->setFixedWidth(weekNumberWidth);
        week->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        ui::setForeground(week, ui::Foreground::Secondary);
        cellsLayout->addWidget(week);
        QList<DayCell*> cells;
        for (int c = 0; c < 7; ++c) {
            auto* cell = new DayCell(row);
            cellsLayout->addWidget(cell);
            cells.append(cell);
            // The lambda asks the cell for its day when it is activated, so this one connection
            // stays right after setMonth gives the cell another date.
            connect(cell, &DayCell::activated, this,
                    [this, cell] { Q_EMIT dayActivated(calendar::dateOf(cell->day())); });
            connect(cell, &DayCell::focusMoveRequested, this,
                    [this, cell](int days) { moveFocus(cell, days); });
        }
        layout->addWidget(row);
        m_rows.append(row);
        m_weekNumbers.append(week);
        m_cells.append(cells);
    }
}

void MonthGrid::setMonth(const QDateTime& date, const QDateTime& now, const QDate& plannedDay)
{
    DayCell* planned = nullptr;
    DayCell* today = nullptr;
    DayCell* first = nullptr;
    const QTimeZone zone = calendar::zone();
    const QString title = calendar::monthTitle(date, zone);
    if (m_title->text() != title)
        m_title->setText(title);

    const QList<calendar::Week> weeks = calendar::monthWeeks(date, zone);
    // A 31-day month that starts on a Sunday has six days before it in its first week, and 6 + 31
    // = 37 places need six rows. The limit keeps r inside the prebuilt rows.
    m_rowsShown = int(qMin(weeks.size(), qsizetype(maxRows)));
    for (int r = 0; r < maxRows; ++r) {
        const bool shown = r < m_rowsShown;
        m_rows[r]->setVisible(shown);
        if (!shown)
            continue;
        const calendar::Week& week = weeks[r];
        const int weekNumber = calendar::weekNumber(week, date, zone);
        const QString number = QString::number(weekNumber);
        // The label starts empty, so the first pass sets both text and spoken name; later both
        // change together, as they come from the same number.
        if (m_weekNumbers[r]->text() != number) {
            m_weekNumbers[r]->setText(number);
            m_weekNumbers[r]->setAccessibleName(calendar::weekSpokenText(weekNumber));
        }
        for (int c = 0; c < 7; ++c) {
            DayCell* cell = m_cells[r][c];
            // A cell beyond the end of a short week is hidden but keeps its earlier day, so code
            // that walks the grid must check visibility, as moveFocus does.
            cell->setVisible(c < week.size());
            if (c >= week.size())
                continue;
            const bool inMonth = calendar::isInMonth(week[c], date, zone);
            const bool isToday = calendar::isToday(week[c], inMonth, now, zone);
            cell->setDay(week[c], inMonth, isToday, zone);
            const bool isPlanned = !plannedDay.isNull() && calendar::dateOf(week[c], zone) == plannedDay;
            cell->setPlanned(isPlanned);
            // Days of a neighbouring month can be marked as planned or today, but they are not
            // candidates for the tab stop.
            if (inMonth) {
                if (isPlanned)
                    planned = cell;
                if (isToday)
                    today = cell;
                if (!first)
                    first = cell;
            }
            const QString spoken = calendar::daySpokenText(week[c], inMonth, isToday, date, zone, isPlanned);
            if (cell->accessibleName() != spoken)
                cell->setAccessibleName(spoken);
        }
    }

    // The tab stop stays where the user left the focus, as long as that day is still this month's.
    const bool keep = m_tabStop && m_tabStop->hasFocus() && m_tabStop->isVisible() && m_tabStop->inMonth();
    // Only the cell that Tab reaches changes here; the keyboard focus itself is not moved.
    if (!keep)
        setTabStop(planned ? planned : (today ? today : first));
}

// Hands the Tab key from one cell to another: the old stop drops to ClickFocus, which Tab skips,
// and the new one gets StrongFocus. Other cells are not touched, so having a single stop relies on
// DayCell not accepting Tab by itself. A null cell leaves no stop.
void MonthGrid::setTabStop(DayCell* cell)
{
    if (cell == m_tabStop)
        return;
    if (m_tabStop)
        m_tabStop->setFocusPolicy(Qt::ClickFocus);
    m_tabStop = cell;
    if (m_tabStop)
        m_tabStop->setFocusPolicy(Qt::StrongFocus);
}

// Flattens the visible cells week by week and steps through that list. With full weeks, index 3
// moved by 7 gives 10, the same weekday one row down; moved by -7 it gives -4, and the request is
// ignored.
void MonthGrid::moveFocus(DayCell* from, int days)
{
    QList<DayCell*> shown;
    for (int r = 0; r < m_rowsShown; ++r) {
        for (DayCell* cell : std::as_const(m_cells[r])) {
            // isVisibleTo looks only at hiding below the grid, so the list is also right while the
            // grid itself is not on screen.
            if (cell->isVisibleTo(this))
                shown.append(cell);
        }
    }
    const qsizetype at = shown.indexOf(from) + days;
    // A cell that is not in the list has index -1, and -1 + 7 = 6 would pass the range test, so
    // that case is tested separately.
    if (shown.indexOf(from) < 0 || at < 0 || at >= shown.size())
        return;
    DayCell* target = shown[at];
    // The stop moves along with the focus so that the next setMonth finds the focus on m_tabStop
    // and can leave it there.
    setTabStop(target);
    target->setFocus(Qt::OtherFocusReason);
}

QString MonthGrid::title() const
{
    return m_title->text();
}

QList<DayCell*> MonthGrid::cells(int row) const
{
    // Hidden rows still hold cells from an earlier month, so they are reported as empty, like rows
    // out of range.
    return row >= 0 && row < m_rowsShown ? m_cells[row] : QList<DayCell*>();
}

QString MonthGrid::weekNumberText(int row) const
{
    return row >= 0 && row < m_rowsShown ? m_weekNumbers[row]->text() : QString();
}

} // namespace hourglide

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QWidget>

class QGridLayout;
class QLabel;

namespace hourglide {

class DayCell;

// One month as rows of weeks, Monday first, with the ISO week number at the start of each row.
// A grid is a function of its date, its width and today's date; it keeps its cells between redraws.
class MonthGrid final : public QWidget {
    Q_OBJECT
public:
    static constexpr int weekNumberWidth = 28;
    static constexpr int cellSpacing = 4;

    explicit MonthGrid(int gridWidth, QWidget* parent = nullptr);

    // Redraws for the month that contains date, marking the day that contains now as today and
    // ringing plannedDay (null: none).
    void setMonth(const QDateTime& date, const QDateTime& now, const QDate& plannedDay = QDate());

    QString title() const;
    int rowCount() const { return m_rowsShown; }
    QList<DayCell*> cells(int row) const;
    QString weekNumberText(int row) const;
    // The one day of the grid that Tab reaches: the planned day, else today, else the first of the
    // month; or the day that last had the focus while it is still in the month.
    DayCell* tabStop() const { return m_tabStop; }

Q_SIGNALS:
    // A day was clicked, or chosen with Return or Space.
    void dayActivated(const QDate& day);

private:
    void moveFocus(DayCell* from, int days);
    void setTabStop(DayCell* cell);

    QLabel* m_title = nullptr;
    QList<QLabel*> m_weekNumbers;
    QList<QList<DayCell*>> m_cells;
    QList<QWidget*> m_rows;
    int m_rowsShown = 0;
    DayCell* m_tabStop = nullptr;
};

} // namespace hourglide

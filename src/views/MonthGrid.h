// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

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

    // Redraws for the month that contains date, marking the day that contains now as today.
    void setMonth(const QDateTime& date, const QDateTime& now);

    QString title() const;
    int rowCount() const { return m_rowsShown; }
    QList<DayCell*> cells(int row) const;
    QString weekNumberText(int row) const;

private:
    QLabel* m_title = nullptr;
    QList<QLabel*> m_weekNumbers;
    QList<QList<DayCell*>> m_cells;
    QList<QWidget*> m_rows;
    int m_rowsShown = 0;
};

} // namespace hourglide

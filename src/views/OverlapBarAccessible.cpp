// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "OverlapBarAccessible.h"

#include "OverlapBar.h"

#include <QAccessibleWidget>
#include <QPointer>

#include <array>

namespace hourglide {

namespace {

// Presents the painted bar to assistive technology as a table of one row and 24 columns, since its
// cells are not widgets. Qt calls the installed factory, which makes a table for the bar; the
// table creates and registers its cells. A cell gets its name and position from the bar through
// the table at each request, so nothing here needs updating when the counts change.
constexpr int hours = 24;

class OverlapBarTable;

// One hour of the bar. It belongs to its table, which lives as long as the bar.
class OverlapCell final : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    OverlapCell(OverlapBarTable* table, int hour) : m_table(table), m_hour(hour) {}

    bool isValid() const override;
    // A cell has no QObject behind it, so Qt cannot reach it through a factory and the table has
    // to register it by hand.
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast to the table cell base must come before the conversion to void*, because with
        // two bases that part lies at a different address from the object's start.
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this)
                                                       : nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_hour; }
    int rowIndex() const override { return 0; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

private:
    OverlapBarTable* m_table;
    // Serves both as the column in the table and as the slot asked of the bar, from 0 to 23.
    int m_hour;
};

class OverlapBarTable final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit OverlapBarTable(OverlapBar* bar) : QAccessibleWidget(bar, QAccessible::Table)
    {
        for (int hour = 0; hour < hours; ++hour) {
            m_cells[hour] = new OverlapCell(this, hour);
            // Registration hands the cell to Qt's cache, which manages its memory from then on;
            // the id is kept for its removal.
            m_ids[hour] = QAccessible::registerAccessibleInterface(m_cells[hour]);
        }
    }
    ~OverlapBarTable() override
    {
        // Removes each cell from the cache and deletes it. Left registered, the cells would
        // outlive the table and their m_table would dangle.
        for (const QAccessible::Id id : m_ids)
            QAccessible::deleteAccessibleInterface(id);
    }

    // The factory checks the type before making a table, so the static cast holds. Once the widget
    // is gone this gives null, hence the isValid tests in the cells before they use it.
    OverlapBar* bar() const { return static_cast<OverlapBar*>(widget()); }

    int childCount() const override { return hours; }
    QAccessibleInterface* child(int index) const override
    {
        return index >= 0 && index < hours ? m_cells[index] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (int hour = 0; hour < hours; ++hour) {
            if (m_cells[hour] == child)
                return hour;
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // Takes screen coordinates, which is what the cells' rect returns. A point over the hour
        // labels lies in no cell and gives null.
        for (QAccessibleInterface* cell : m_cells) {
            if (cell->rect().contains(x, y))
                return cell;
        }
        return nullptr;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        // Other requests go to the base class, so the interfaces of an ordinary widget stay
        // available.
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        // child checks the column range, so a bad row or column gives null.
        return row == 0 ? child(column) : nullptr;
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override
    {
        // Pads the hour to two digits: column 7 becomes 07:00.
        return QStringLiteral("%1:00").arg(column, 2, 10, QLatin1Char('0'));
    }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return hours; }
    int rowCount() const override { return 1; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Nothing to do, as the table keeps its one row and 24 columns and caches no cell content.
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    std::array<OverlapCell*, hours> m_cells{};
    std::array<QAccessible::Id, hours> m_ids{};
};

bool OverlapCell::isValid() const
{
    return m_table->isValid();
}

QAccessibleInterface* OverlapCell::parent() const
{
    return m_table;
}

QAccessibleInterface* OverlapCell::table() const
{
    return m_table;
}

QString OverlapCell::text(QAccessible::Text t) const
{
    // Only the name is supplied; a request for a description, value or other text gets an empty
    // string.
    if (t != QAccessible::Name || !m_table->isValid())
        return {};
    return m_table->bar()->cellSpokenText(m_hour);
}

QRect OverlapCell::rect() const
{
    if (!m_table->isValid())
        return {};
    OverlapBar* bar = m_table->bar();
    const QRect local = bar->cellRect(m_hour);
    // The bar gives the slot in its own coordinates, while accessibility clients expect screen
    // positions.
    return QRect(bar->mapToGlobal(local.topLeft()), local.size());
}

QAccessibleInterface* overlapBarFactory(const QString& className, QObject* object)
{
    // Qt offers the factory the class names of an object from the most derived upwards; null lets
    // it go on to other factories and base classes. The name must match the meta-object's,
    // namespace included, so renaming the class means changing it here.
    if (className != QLatin1String("hourglide::OverlapBar"))
        return nullptr;
    auto* bar = qobject_cast<OverlapBar*>(object);
    return bar ? new OverlapBarTable(bar) : nullptr;
}

} // namespace

void installOverlapBarAccessibility()
{
    // The initializer of a local static runs once, on the first call, so the factory is installed
    // a single time however many bars are created.
    static const bool installed = [] {
        QAccessible::installFactory(overlapBarFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace hourglide

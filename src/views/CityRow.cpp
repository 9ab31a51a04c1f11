// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "CityRow.h"

#include "AccessibleRoles.h"
#include "BrandColors.h"
#include "CityListColumns.h"
#include "ClockState.h"
#include "ForegroundStyle.h"
#include "PlainTextLabel.h"
#include "SemanticColors.h"
#include "StatusColors.h"
#include "Symbols.h"
#include "TextStyles.h"

#include <QContextMenuEvent>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionFocusRect>
#include <QToolTip>

namespace hourglide {

namespace {

constexpr qreal highlightOpacity = 0.14;
constexpr qreal cornerRadius = 4;
constexpr int dotSize = 8;
constexpr int changeMarkSize = 14;
const QString changeSymbol = QStringLiteral("clock.arrow.circlepath");

// Tooltips take markup whenever a text looks like it, and have no plain-text switch: the text is
// escaped once here so names from outside show as written.
QString plainToolTip(const QString& text)
{
    return QStringLiteral("<p style=\"white-space:pre\">") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

} // namespace

CityRow::CityRow(ClockState* clock, QWidget* parent) : QAbstractButton(parent), m_clock(clock)
{
    setObjectName(QStringLiteral("cityRow"));
    // Reached with Tab; a click leaves the focus where it was (the add panel's search field).
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    ui::setAccessibleRole(this, QAccessible::Button);
    ui::setAccessibleMenu(this);

    const QFont rowFont = ui::systemFont(13);
    const QFont digits = ui::withEqualWidthDigits(rowFont);
    const QFont zoneFont = ui::monospacedFont(QFontInfo(ui::bodyFont()).pixelSize());
    const QFont fonts[] = {rowFont, ui::emojiFont(13), rowFont, rowFont, digits, digits, zoneFont, digits};
    const char* names[] = {"", "flag", "cityName", "dayText", "time24", "time12", "zoneID", "offsetText"};

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(columns::horizontalPadding, 2, columns::horizontalPadding, 2);
    layout->setSpacing(columns::spacing);
    for (int i = 0; i < int(columns::all.size()); ++i) {
        const columns::Column& column = columns::all[i];
        if (i == columns::dot) {
            // The dot is painted by the row over this transparent cell.
            m_dotCell = new QWidget(this);
            m_dotCell->setFixedSize(dotSize, dotSize);
            m_dotCell->setAttribute(Qt::WA_TransparentForMouseEvents);
            layout->addWidget(m_dotCell, 0, Qt::AlignVCenter);
            continue;
        }
        auto* cell = new ui::PlainTextLabel(this);
        cell->setObjectName(QString::fromLatin1(names[i]));
        cell->setTextFormat(Qt::PlainText);
        cell->setFont(fonts[i]);
        cell->setFixedWidth(column.width);
        cell->setAlignment(column.alignment);
        cell->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(cell, 0, Qt::AlignVCenter);
        m_cells[i] = cell;
    }
    m_changeCell = new QWidget(this);
    m_changeCell->setObjectName(QStringLiteral("clockChangeMark"));
    m_changeCell->setFixedSize(changeMarkSize, changeMarkSize);
    m_changeCell->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(m_changeCell, 0, Qt::AlignVCenter);
    layout->addStretch(1);

    for (int i = columns::flag; i < int(columns::all.size()); ++i)
        setSecondary(m_cells[i], i != columns::city && i != columns::time24 && i != columns::flag);

    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_clock && !m_values.id.isNull())
            m_clock->toggleAnchor(m_values.id);
    });
}

void CityRow::setValues(const CityRowValues& values)
{
    if (values == m_values)
        return;
    const bool repaint = values.dot != m_values.dot || values.highlighted != m_values.highlighted ||
                         values.clockChange.isEmpty() != m_values.clockChange.isEmpty();
    m_values = values;
    setCellText(m_cells[columns::flag], values.flag);
    setCellText(m_cells[columns::city], values.name);
    setCellText(m_cells[columns::day], values.dayText);
    setCellText(m_cells[columns::time24], values.time24);
    setCellText(m_cells[columns::time12], values.time12);
    setCellText(m_cells[columns::zone], values.zoneID);
    setCellText(m_cells[columns::offset], values.offsetText);
    setSecondary(m_cells[columns::city], values.weekend);
    setSecondary(m_cells[columns::time24], values.weekend);
    setAccessibleName(cityRowSpokenText(values));
    setAccessibleDescription(values.anchor ? QStringLiteral("Anchor city; press to clear the anchor")
                                           : QStringLiteral("Press to make this city the anchor"));
    if (repaint)
        update();
}

void CityRow::setCellText(QLabel* cell, const QString& text)
{
    // The columns keep their width and font, so a text already shown needs no second measuring;
    // most cells (flag, name, zone) keep theirs from one minute to the next.
    const QVariant shownFor = cell->property("fullText");
    if (shownFor.isValid() && shownFor.toString() == text)
        return;
    // Text wider than its column ends in an ellipsis; the whole text stays in the tooltip.
    const QString shown = cell->fontMetrics().elidedText(text, Qt::ElideRight, cell->width());
    if (cell->text() != shown)
        cell->setText(shown);
    const QString tip = shown == text ? QString() : plainToolTip(text);
    if (cell->toolTip() != tip)
        cell->setToolTip(tip);
    cell->setProperty("fullText", text);
}

void CityRow::setSecondary(QLabel* cell, bool secondary)
{
    if (cell->property("secondary").toBool() == secondary && cell->property("secondary").isValid())
        return;
    cell->setProperty("secondary", secondary);
    ui::setForeground(cell, secondary ? ui::Foreground::Secondary : ui::Foreground::Primary);
}

void CityRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect());
    if (m_values.highlighted) {
        QPainterPath background;
        background.addRoundedRect(area, cornerRadius, cornerRadius);
        painter.fillPath(background, ui::withOpacity(ui::brandOrange(), highlightOpacity));
    }
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(area.adjusted(1, 1, -1, -1), cornerRadius, cornerRadius);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(statusDotColor(m_values.dot));
    painter.drawEllipse(QRectF(m_dotCell->geometry()));
    if (!m_values.clockChange.isEmpty()) {
        const QPixmap mark = ui::symbolPixmap(changeSymbol, ui::brandOrange(), changeMarkSize - 2,
                                              QFont::Normal, devicePixelRatioF());
        const QSizeF side = mark.deviceIndependentSize();
        const QRectF cell(m_changeCell->geometry());
        painter.drawPixmap(
            QPointF(cell.center().x() - side.width() / 2, cell.center().y() - side.height() / 2), mark);
    }
}

bool CityRow::event(QEvent* event)
{
    // The cells let the mouse through to the row, so the row shows their tooltips: what the dot
    // means, and the whole text of a cell that ends in "…".
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QRect dot = m_dotCell->geometry().adjusted(-4, -6, 4, 6);
        if (dot.contains(help->pos())) {
            QToolTip::showText(help->globalPos(), cityRowDotToolTip(m_values), this, dot);
            return true;
        }
        const QRect mark = m_changeCell->geometry().adjusted(-4, -4, 4, 4);
        if (!m_values.clockChange.isEmpty() && mark.contains(help->pos())) {
            QToolTip::showText(help->globalPos(), m_values.clockChange, this, mark);
            return true;
        }
        for (QLabel* cell : m_cells) {
            if (cell && cell->geometry().contains(help->pos()) && !cell->toolTip().isEmpty()) {
                QToolTip::showText(help->globalPos(), cell->toolTip(), this, cell->geometry());
                return true;
            }
        }
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QAbstractButton::event(event);
}

void CityRow::keyPressEvent(QKeyEvent* event)
{
    // Space is handled by the button itself; Return and Enter choose the row as well.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    // Shift+F10 opens the menu as the Menu key does (which Qt turns into a context menu event).
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        const QPoint at = rect().center();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, mapToGlobal(at));
        contextMenuEvent(&menu);
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void CityRow::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    if (m_values.id.isNull())
        return;
    // From the keyboard the menu opens under the city's name rather than at the pointer.
    const bool byKeyboard = event->reason() == QContextMenuEvent::Keyboard;
    const QPoint at =
        byKeyboard ? mapToGlobal(m_cells[columns::city]->geometry().bottomLeft()) : event->globalPos();
    if (CityActionsMenu* menu = CityActionsMenu::popUp(m_clock, m_values.id, at, byKeyboard, this))
        connect(menu, &CityActionsMenu::editRequested, this, &CityRow::editRequested);
}

} // namespace hourglide

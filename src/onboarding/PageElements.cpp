// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "PageElements.h"

#include "BrandColors.h"
#include "ForegroundStyle.h"
#include "PlainTextLabel.h"
#include "Symbols.h"
#include "TextStyles.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

namespace hourglide::onboarding {

namespace {

// Makes the labels, page parts and button looks that the onboarding pages are put together from. A
// page first calls pageLayout(), then addPageHead(), and then adds its own content below, partly
// through bulletList() and withSpaceAbove(). The functions keep no state: colours are read when a
// function is called and then fixed in a label's palette, a pixmap or a style sheet, so a widget
// already built does not follow a later change of palette. Widgets made here without a parent get
// their owner when the caller adds them to a layout.
QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(alpha);
    return color;
}

// Style sheets take colours as text, with the alpha as a fraction: opaque white becomes "rgba(255,
// 255, 255, 1)".
QString rgba(const QColor& c)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF());
}

} // namespace

QColor separatorColor()
{
    // Derived from the text colour, so the line contrasts with the background in light and dark
    // looks alike. The 0.14 replaces any alpha the text colour had.
    return withAlpha(ui::foregroundColor(ui::Foreground::Primary), 0.14);
}

// Taken from the application's palette, not a widget's, so a palette set on one widget, such as
// the navy header, has no effect here.
QColor controlBackgroundColor()
{
    return QApplication::palette().color(QPalette::Base);
}

QColor windowBackgroundColor()
{
    return QApplication::palette().color(QPalette::Window);
}

QLabel* plainLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent)
{
    QLabel* label = ui::plainTextLabel(text, font, parent);
    // Inside a button a label would take the button's text role; the colour below is the label's own.
    label->setForegroundRole(QPalette::WindowText);
    // A copy is changed and set back, since a widget's palette cannot be edited in place. The
    // other roles stay as they were.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

QLabel* symbolLabel(const QString& symbol, const QColor& color, qreal pixelSize, QFont::Weight weight,
                    int spaceAbove, QWidget* parent)
{
    auto* label = new QLabel(parent);
    // Falls back to 1.0 when there is no application object to ask for the screen's pixel ratio.
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    label->setPixmap(ui::symbolPixmap(symbol, color, pixelSize, weight, ratio));
    // The space lies inside the label, above the picture: 3 here moves a symbol down by 3 without
    // touching the layout's spacing.
    label->setContentsMargins(0, spaceAbove, 0, 0);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The label keeps the size of pixmap plus margin, so a wide or tall layout does not stretch
    // it.
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    label->setObjectName(QStringLiteral("symbol:") + symbol);
    return label;
}

// The new layout installs itself on the page and belongs to it. A widget can have one layout, so
// call this once for each page.
QBoxLayout* pageLayout(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    return layout;
}

// Appends to the end of the layout, so call it before adding anything else to the page.
void addPageHead(QBoxLayout* page, const QString& icon, qreal iconSize, int spaceAbove, const QString& title,
                 const QString& explanation)
{
    auto* iconLabel = symbolLabel(icon, ui::brandOrange(), iconSize, QFont::Light, spaceAbove);
    // Replaces the "symbol:" name that symbolLabel() has just given, so the head's icon has the
    // same name on every page.
    iconLabel->setObjectName(QStringLiteral("pageIcon"));
    page->addWidget(iconLabel, 0, Qt::AlignLeft);

    auto* titleLabel =
        plainLabel(title, ui::systemFont(18, QFont::DemiBold), ui::foregroundColor(ui::Foreground::Primary));
    titleLabel->setObjectName(QStringLiteral("pageTitle"));
    // Without wrapping, a long title would demand its whole length as the least width. The
    // explanation below wraps for the same reason.
    titleLabel->setWordWrap(true);
    page->addWidget(titleLabel);

    auto* explanationLabel =
        plainLabel(explanation, ui::systemFont(12), ui::foregroundColor(ui::Foreground::Secondary));
    explanationLabel->setObjectName(QStringLiteral("pageExplanation"));
    explanationLabel->setWordWrap(true);
    page->addWidget(explanationLabel);
}

// With no bullets the result is an empty widget that still takes spaceAbove. The space adds to the
// page's spacing: 4 here and 16 there put the first bullet 20 below what precedes it.
QWidget* bulletList(const QStringList& bullets, int spaceAbove)
{
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("bulletList"));
    auto* layout = new QVBoxLayout(list);
    layout->setContentsMargins(0, spaceAbove, 0, 0);
    layout->setSpacing(8);
    for (const QString& bullet : bullets) {
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        // The 3 above lowers the small checkmark towards the middle of the first text line. Top
        // alignment keeps it at that line when the text wraps.
        row->addWidget(symbolLabel(QStringLiteral("checkmark"), ui::brandOrange(), 10, QFont::DemiBold, 3), 0,
                       Qt::AlignTop);
        auto* text = plainLabel(bullet, ui::systemFont(12), ui::foregroundColor(ui::Foreground::Primary));
        text->setObjectName(QStringLiteral("bullet"));
        text->setWordWrap(true);
        // The stretch of 1 hands the text all the width the checkmark leaves, so it wraps at the
        // row's edge.
        row->addWidget(text, 1, Qt::AlignTop);
        layout->addLayout(row);
    }
    return list;
}

// The box becomes the owner of content. With fullWidth false the content keeps its preferred width
// at the left; otherwise it fills the box.
QWidget* withSpaceAbove(QWidget* content, int spaceAbove, bool fullWidth)
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, spaceAbove, 0, 0);
    layout->setSpacing(0);
    if (fullWidth)
        layout->addWidget(content);
    else
        layout->addWidget(content, 0, Qt::AlignLeft);
    return box;
}

QColor focusRingColor()
{
    return QApplication::palette().color(QPalette::Highlight);
}

// A style sheet replaces the style's focus frame, so each look draws its own ring: a 2-wide border
// that is see-through until the button has the focus. The padding is 2 less to keep the size.
void styleProminent(QPushButton* button, ControlSize size)
{
    const bool large = size == ControlSize::Large;
    const QColor orange = ui::brandOrange();
    button->setFont(ui::systemFont(large ? 13 : 11, large ? QFont::Medium : QFont::Normal));
    button->setCursor(Qt::PointingHandCursor);
    // Each arg() fills the lowest marker left, so the calls must stay in the order of the numbers.
    // The pressed rule follows the hover rule because a button under the mouse matches both and
    // the later one wins.
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border: 2px solid transparent;"
                       " border-radius: %2px; padding: %3px %4px; }"
                       "QPushButton:hover { background: %5; }"
                       "QPushButton:pressed { background: %6; }"
                       "QPushButton:focus { border-color: %7; }")
            .arg(rgba(orange))
            .arg(large ? 7 : 5)
            .arg(large ? 4 : 0)
            .arg(large ? 14 : 6)
            .arg(rgba(orange.lighter(108)))
            .arg(rgba(orange.darker(115)))
            .arg(rgba(focusRingColor())));
}

void styleBordered(QPushButton* button, ControlSize size)
{
    const bool large = size == ControlSize::Large;
    button->setFont(ui::systemFont(large ? 13 : 11));
    // The border grows from 1 to 2 on focus, so the padding shrinks by 1 to hold the size: large
    // is 1 + 6 = 7 before and 2 + 5 = 7 after, small is 1 + 2 = 3 and 2 + 1 = 3.
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3;"
                                         " border-radius: 5px; padding: %4px %5px; }"
                                         "QPushButton:pressed { background: %6; }"
                                         "QPushButton:focus { border: 2px solid %7; padding: %8px %9px; }")
                              .arg(rgba(QApplication::palette().color(QPalette::Button)))
                              .arg(rgba(ui::foregroundColor(ui::Foreground::Primary)))
                              .arg(rgba(withAlpha(ui::foregroundColor(ui::Foreground::Primary), 0.22)))
                              .arg(large ? 6 : 2)
                              .arg(large ? 14 : 8)
                              .arg(rgba(withAlpha(ui::foregroundColor(ui::Foreground::Primary), 0.12)))
                              .arg(rgba(focusRingColor()))
                              .arg(large ? 5 : 1)
                              .arg(large ? 13 : 7));
}

void stylePlain(QPushButton* button)
{
    button->setFont(ui::systemFont(13));
    button->setCursor(Qt::PointingHandCursor);
    // With no fill to darken, a press shows as text going from the secondary to the primary
    // colour. The border is 2 wide in every state, so focus does not move the text.
    button->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1;"
                                         " border: 2px solid transparent; border-radius: 5px;"
                                         " padding: 4px 2px; }"
                                         "QPushButton:pressed { color: %2; }"
                                         "QPushButton:focus { border-color: %3; }")
                              .arg(rgba(ui::foregroundColor(ui::Foreground::Secondary)))
                              .arg(rgba(ui::foregroundColor(ui::Foreground::Primary)))
                              .arg(rgba(focusRingColor())));
}

} // namespace hourglide::onboarding

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

class QBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

// The building blocks every onboarding page shares: icon, title, explanation, bullet list, and the
// palette colours the pages stand in for the platform's semantic ones (text colours are the design
// kit's ForegroundStyle).
namespace hourglide::onboarding {

QColor separatorColor();
QColor controlBackgroundColor();
QColor windowBackgroundColor();

// A label that never reads its text as markup.
QLabel* plainLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent = nullptr);
// A symbol image in a label, with space above it.
QLabel* symbolLabel(const QString& symbol, const QColor& color, qreal pixelSize, QFont::Weight weight,
                    int spaceAbove = 0, QWidget* parent = nullptr);

// Page head: the orange light-weight icon with its space above, the 18 semibold title and the wrapping
// 12 regular explanation, added to a page's layout.
void addPageHead(QBoxLayout* page, const QString& icon, qreal iconSize, int spaceAbove, const QString& title,
                 const QString& explanation);
// The bullet list with its space above.
QWidget* bulletList(const QStringList& bullets, int spaceAbove);
// A widget placed inside a container that adds space above it (on top of the page's spacing).
QWidget* withSpaceAbove(QWidget* content, int spaceAbove, bool fullWidth);
// A new page: a vertical stack with 16 spacing and no margins.
QBoxLayout* pageLayout(QWidget* page);

// The colour of the ring around the focused control.
QColor focusRingColor();

// Button looks: filled with the brand orange; bordered; plain text only.
enum class ControlSize { Small, Large };
void styleProminent(QPushButton* button, ControlSize size);
void styleBordered(QPushButton* button, ControlSize size);
void stylePlain(QPushButton* button);

} // namespace hourglide::onboarding

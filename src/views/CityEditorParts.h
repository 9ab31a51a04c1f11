// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "City.h"

#include <QPointer>
#include <QString>
#include <QUuid>

class QHBoxLayout;
class QLabel;
class QWidget;

// What the inline editors of a city (its name, its working hours) are built of, so they look alike.
namespace hourglide {

class ClockState;
class PlainButton;

namespace editor {

// The editor's title in the headline style.
QLabel* title(const QString& text, QWidget* parent);
// The line that says which city is edited: "🇮🇳 Bangalore · Asia/Kolkata", secondary.
QLabel* cityLine(QWidget* parent);
QString cityLineText(const City& city);

// The line that says why something is refused, in red; hidden while empty.
QLabel* message(QWidget* parent);
// Shows text (or hides the line for an empty one) and tells screen readers.
void setMessage(QLabel* message, const QString& text);

struct ButtonRow {
    QHBoxLayout* layout = nullptr;
    PlainButton* cancel = nullptr;
    PlainButton* confirm = nullptr;
};
// "Cancel" and the confirming button (in the accent colour), side by side; the caller places them.
ButtonRow buttonRow(const QString& confirmText, QWidget* parent);

// The city with id in the model's list; none when it is not there or there is no model.
const City* findCity(const QPointer<ClockState>& clock, const QUuid& id);

} // namespace editor
} // namespace hourglide

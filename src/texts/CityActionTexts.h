// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "City.h"
#include "CityName.h"

#include <QList>
#include <QString>

// What can be done to one city of the list, from its row's menu and the remove panel, and what is
// said when it cannot.
namespace hourglide {

struct CityAction {
    enum class Kind { Rename, WorkingHours, ShowInPanel, Remove };

    Kind kind = Kind::Rename;
    // As a menu shows it: "Rename…", "Working hours…", "Show in panel", "Remove".
    QString text;
    // For a screen reader where the city is not otherwise named: "Rename Bangalore".
    QString accessibleName;
    bool enabled = true;
    bool checkable = false;
    bool checked = false;
    // Why the action is not enabled; empty otherwise.
    QString reason;

    friend bool operator==(const CityAction&, const CityAction&) = default;
};

// The four actions for city, with pinnedCount cities shown in the panel label.
QList<CityAction> cityActions(const City& city, int pinnedCount);

// One line saying why a name is refused: "A name cannot be empty".
QString cityNameProblemText(CityNameProblem problem, const QString& name);

// "Up to three cities can be shown in the panel".
QString pinLimitText();

} // namespace hourglide

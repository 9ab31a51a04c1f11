// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "CityActionTexts.h"

namespace hourglide {

// Builds the menu entries for one city and the sentences that explain a refused name or pin.
// cityActions returns its entries in the order the list below gives; only the panel entry depends
// on the city's pin and the count, the others differ just in their texts. Nothing is stored, so a
// caller has to ask again once the name, the pin or the count changes.
QList<CityAction> cityActions(const City& city, int pinnedCount)
{
    using Kind = CityAction::Kind;
    const QString name = singleLineText(city.name);
    CityAction pin;
    pin.kind = Kind::ShowInPanel;
    pin.text = QStringLiteral("Show in panel");
    pin.accessibleName = QStringLiteral("Show %1 in the panel").arg(name);
    pin.checkable = true;
    pin.checked = city.pinned;
    // A city already shown can always be taken out.
    if (!city.pinned && pinnedCount >= City::maxPinned) {
        // Set together with the reason, which must stay empty for an enabled action.
        pin.enabled = false;
        pin.reason = pinLimitText();
    }
    const auto plain = [](Kind kind, const QString& text, const QString& accessibleName) {
        CityAction action;
        action.kind = kind;
        action.text = text;
        action.accessibleName = accessibleName;
        return action;
    };
    return {
        plain(Kind::Rename, QStringLiteral("Rename\u2026"), QStringLiteral("Rename %1").arg(name)),
        plain(Kind::WorkingHours, QStringLiteral("Working hours\u2026"),
              QStringLiteral("Working hours of %1").arg(name)),
        pin,
        plain(Kind::Remove, QStringLiteral("Remove"), QStringLiteral("Remove %1").arg(name)),
    };
}

QString cityNameProblemText(CityNameProblem problem, const QString& name)
{
    switch (problem) {
    case CityNameProblem::Empty:
        return QStringLiteral("A name cannot be empty");
    case CityNameProblem::TooLong:
        // The length comes from cityNameLength, not from the size of the string; name is read for
        // this case alone.
        return QStringLiteral("A name can have at most %1 characters; this one has %2")
            .arg(maxCityNameLength)
            .arg(cityNameLength(name));
    case CityNameProblem::ControlCharacter:
        return QStringLiteral("A name cannot hold tabs, line breaks or other control characters");
    }
    // Each problem returns above, so a new one needs its own case: reaching this point is
    // undefined behaviour.
    Q_UNREACHABLE();
}

QString pinLimitText()
{
    // The number is written out, so it has to change together with City::maxPinned.
    return QStringLiteral("Up to three cities can be shown in the panel");
}

} // namespace hourglide

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QWidget>

namespace hourglide {

class LabelPlaceNote;
namespace platform {
class LabelPlace;
}

// Page 3: where the label lives, shown on a drawn menu bar.
class MenuBarPage final : public QWidget {
    Q_OBJECT

public:
    // place: where the label is on this desktop, for the page's line about it (held through a
    // QPointer); without one the page has no such line.
    explicit MenuBarPage(platform::LabelPlace* place = nullptr, QWidget* parent = nullptr);

    LabelPlaceNote* note() const { return m_note; }

private:
    LabelPlaceNote* m_note = nullptr;
};

} // namespace hourglide

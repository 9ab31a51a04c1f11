// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

class QAbstractButton;

namespace hourglide {

// The rounded gray plate behind an add-panel result, darker while pressed, with an accent outline
// while the result has the keyboard focus.
void paintResultBackground(QAbstractButton* row);

} // namespace hourglide

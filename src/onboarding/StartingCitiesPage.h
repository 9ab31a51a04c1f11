// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QList>
#include <QWidget>

namespace hourglide {

class OnboardingView;
class SuggestionRow;

// Page 2: the five suggested cities to start with, each with a check box.
class StartingCitiesPage final : public QWidget {
    Q_OBJECT

public:
    explicit StartingCitiesPage(OnboardingView* view, QWidget* parent = nullptr);

private:
    void showSelections();

    OnboardingView* m_view;
    QList<SuggestionRow*> m_rows;
};

} // namespace hourglide

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QWidget>

namespace hourglide {

class PlainButton;

// The strip at the bottom of the popover: the add and remove toggles, the web-site link, Welcome
// and Quit. It mirrors the popover's two panel flags and reports every change through
// showingChanged; the rules keep at most one panel open.
class BrandFooter final : public QWidget {
    Q_OBJECT
public:
    explicit BrandFooter(QWidget* parent = nullptr);

    bool showingAdd() const { return m_showingAdd; }
    bool showingRemove() const { return m_showingRemove; }
    // Takes the popover's flags without emitting showingChanged.
    void setShowing(bool add, bool remove);

    // The host name the link shows.
    static QString websiteHost();

    void toggleAdd();
    void toggleRemove();

Q_SIGNALS:
    void showingChanged(bool add, bool remove);
    // Quit was clicked or Ctrl+Q pressed.
    void quitRequested();
    // Welcome was clicked: the program shows the first-run window again.
    void welcomeRequested();

private:
    void updateLabels();

    bool m_showingAdd = false;
    bool m_showingRemove = false;
    PlainButton* m_add = nullptr;
    PlainButton* m_remove = nullptr;
};

} // namespace hourglide

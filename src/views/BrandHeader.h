// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QWidget>

namespace hourglide {

// The navy strip at the top of the popover: mark, name, tagline and version.
class BrandHeader final : public QWidget {
    Q_OBJECT
public:
    explicit BrandHeader(QWidget* parent = nullptr);

    // "v1.1".
    static QString versionText();

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace hourglide

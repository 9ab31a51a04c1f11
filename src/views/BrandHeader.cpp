// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "BrandHeader.h"

#include "AccessibleRoles.h"
#include "BrandColors.h"
#include "BuildConfig.h"
#include "ForegroundStyle.h"
#include "PlainTextLabel.h"
#include "Symbols.h"
#include "TextStyles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace hourglide {

namespace {
// Draws the navy strip and arranges its contents: the mark on the left, name above tagline beside
// it, and the version at the right edge. The texts come from one helper that makes white labels of
// a given opacity, and the mark is a small widget that paints itself. BrandHeader's own paintEvent
// fills the background first, and Qt then paints the child widgets over it.
QLabel* whiteLabel(const QString& text, const QFont& font, qreal opacity, QWidget* parent)
{
    auto* label = new ui::PlainTextLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    QColor white(Qt::white);
    // The opacity goes into the text colour, so 0.75 lets a quarter of the navy through and dims
    // the tagline without a second colour.
    white.setAlphaF(float(opacity));
    ui::setTextColor(label, white);
    return label;
}

// The mark is redrawn at the screen's pixel ratio so it stays sharp on scaled displays.
class BrandMarkImage final : public QWidget {
public:
    // The fixed size also decides the picture, since paintEvent asks for a mark of size().
    explicit BrandMarkImage(QWidget* parent) : QWidget(parent) { setFixedSize(24, 24); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The ratio is read at each paint, so a window moved to a screen with another scale gets a
        // matching mark when it is next drawn.
        painter.drawPixmap(QPoint(0, 0), ui::brandMark(size(), devicePixelRatioF()));
    }
};
} // namespace

BrandHeader::BrandHeader(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("brandHeader"));
    // Takes the full width but keeps the height of its size hint, so spare height goes to other
    // widgets.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(10);

    auto* mark = new BrandMarkImage(this);
    mark->setObjectName(QStringLiteral("brandMark"));
    // The widget only paints a picture, so a screen reader knows it by this role and name alone.
    ui::setAccessibleRole(mark, QAccessible::Graphic);
    mark->setAccessibleName(QStringLiteral("Hourglide"));
    layout->addWidget(mark, 0, Qt::AlignVCenter);

    auto* titles = new QVBoxLayout;
    titles->setContentsMargins(0, 0, 0, 0);
    titles->setSpacing(1);
    auto* name = whiteLabel(QStringLiteral("Hourglide"), ui::systemFont(12, QFont::DemiBold), 1.0, this);
    name->setObjectName(QStringLiteral("productName"));
    titles->addWidget(name);
    titles->addWidget(
        whiteLabel(QStringLiteral("Plan locally with global teams"), ui::systemFont(10), 0.75, this));
    layout->addLayout(titles);
    layout->addStretch(1);

    auto* version = whiteLabel(versionText(), ui::systemFont(10), 0.6, this);
    version->setObjectName(QStringLiteral("versionLabel"));
    layout->addWidget(version, 0, Qt::AlignVCenter);
}

QString BrandHeader::versionText()
{
    return QStringLiteral("v") + QString::fromLatin1(build::version);
}

void BrandHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ui::brandNavy());
}

} // namespace hourglide

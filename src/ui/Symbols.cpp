// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "Symbols.h"

#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

#include <memory>

namespace hourglide::ui {

namespace {

QString symbolPath(const QString& name)
{
    return QStringLiteral(":/symbols/") + name + QStringLiteral(".svg");
}

// Parsed renderers are kept: the popover redraws every second and the files never change.
QSvgRenderer* renderer(const QString& path)
{
    static QHash<QString, std::shared_ptr<QSvgRenderer>> cache;
    auto it = cache.find(path);
    if (it == cache.end()) {
        auto svg = std::make_shared<QSvgRenderer>(path);
        it = cache.insert(path, svg->isValid() ? svg : nullptr);
    }
    return it.value().get();
}

// Symbol fonts draw heavier weights a little larger; these factors follow that.
qreal weightScale(QFont::Weight weight)
{
    if (weight >= QFont::Bold)
        return 1.08;
    if (weight >= QFont::DemiBold)
        return 1.05;
    if (weight >= QFont::Medium)
        return 1.02;
    if (weight <= QFont::Light)
        return 0.96;
    return 1.0;
}

QImage render(QSvgRenderer* svg, const QSize& pixels)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    svg->render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    return image;
}

QPixmap drawTinted(const QString& name, const QColor& color, int side, qreal devicePixelRatio)
{
    QSvgRenderer* svg = renderer(symbolPath(name));
    const int pixels = qMax(1, qRound(side * devicePixelRatio));
    if (!svg) {
        QPixmap empty(pixels, pixels);
        empty.fill(Qt::transparent);
        empty.setDevicePixelRatio(devicePixelRatio);
        return empty;
    }
    QImage image = render(svg, QSize(pixels, pixels));
    // The icons are drawn in one colour; keep their shape and paint it in the wanted colour.
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
    painter.end();
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

// Rows and pages draw the same few symbols in the same colours again and again: each drawing is
// kept in the application's pixmap cache (bounded, shared with Qt's own), under everything it was
// drawn from, so another palette or screen draws afresh.
QPixmap tinted(const QString& name, const QColor& color, int side, qreal devicePixelRatio)
{
    const QString key = QStringLiteral("hourglide-symbol:%1:%2:%3:%4")
                            .arg(name)
                            .arg(color.rgba64(), 0, 16)
                            .arg(side)
                            .arg(devicePixelRatio);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = drawTinted(name, color, side, devicePixelRatio);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

// Draws the symbol afresh at whatever size and ratio a button asks for, so icons stay sharp.
class SymbolIconEngine final : public QIconEngine {
public:
    SymbolIconEngine(QString name, QColor color) : m_name(std::move(name)), m_color(color) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, tinted(m_name, colorFor(mode), qMin(rect.width(), rect.height()), ratio));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        return tinted(m_name, colorFor(mode), qMin(size.width(), size.height()), 1.0);
    }

    QIconEngine* clone() const override { return new SymbolIconEngine(m_name, m_color); }

private:
    QColor colorFor(QIcon::Mode mode) const
    {
        if (mode != QIcon::Disabled)
            return m_color;
        QColor faded = m_color;
        faded.setAlphaF(m_color.alphaF() * 0.35f);
        return faded;
    }

    QString m_name;
    QColor m_color;
};

QPixmap drawBrandMark(const QSize& size, qreal devicePixelRatio)
{
    const QSize pixels = (QSizeF(size) * devicePixelRatio).toSize().expandedTo(QSize(1, 1));
    QSvgRenderer* svg = renderer(QStringLiteral(":/brand/BrandMark.svg"));
    QPixmap pixmap;
    if (svg) {
        // Fit the mark's own aspect ratio into the frame, centred.
        QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QSizeF fitted = QSizeF(svg->defaultSize()).scaled(QSizeF(pixels), Qt::KeepAspectRatio);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        svg->render(&painter, QRectF(QPointF((pixels.width() - fitted.width()) / 2,
                                             (pixels.height() - fitted.height()) / 2),
                                     fitted));
        painter.end();
        pixmap = QPixmap::fromImage(std::move(image));
    } else {
        pixmap = QPixmap(pixels);
        pixmap.fill(Qt::transparent);
    }
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

} // namespace

bool hasSymbol(const QString& name)
{
    return !name.isEmpty() && QFile::exists(symbolPath(name)) && renderer(symbolPath(name));
}

int symbolSide(qreal pixelSize, QFont::Weight weight)
{
    return qMax(1, qRound(pixelSize * weightScale(weight)));
}

QPixmap symbolPixmap(const QString& name, const QColor& color, qreal pixelSize, QFont::Weight weight,
                     qreal devicePixelRatio)
{
    return tinted(name, color, symbolSide(pixelSize, weight), devicePixelRatio);
}

QIcon symbolIcon(const QString& name, const QColor& color, qreal pixelSize, QFont::Weight weight)
{
    Q_UNUSED(pixelSize);
    Q_UNUSED(weight);
    // Size comes from the button's iconSize; the engine scales the drawing to it.
    return QIcon(new SymbolIconEngine(name, color));
}

QPixmap brandMark(const QSize& size, qreal devicePixelRatio)
{
    const QString key =
        QStringLiteral("hourglide-mark:%1x%2:%3").arg(size.width()).arg(size.height()).arg(devicePixelRatio);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = drawBrandMark(size, devicePixelRatio);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QIcon brandIcon()
{
    QIcon icon;
    for (const int side : brandIconSizes)
        icon.addPixmap(brandMark(QSize(side, side)));
    return icon;
}

} // namespace hourglide::ui

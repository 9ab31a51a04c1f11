// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

// Renders the application's SVG icon to square PNGs for the hicolor theme, at build time, with the
// same SVG renderer the program draws with:
//   hourglide_render_icon ICON.svg OUTPUT_DIR NAME SIZE...
// writes OUTPUT_DIR/SIZExSIZE/apps/NAME.png for each SIZE.

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

#include <cstdio>

namespace {

int fail(const QString& line)
{
    QTextStream(stderr) << "hourglide_render_icon: " << line << '\n';
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 5)
        return fail(QStringLiteral("usage: hourglide_render_icon ICON.svg OUTPUT_DIR NAME SIZE..."));
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QString outputDir = QString::fromLocal8Bit(argv[2]);
    const QString name = QString::fromLocal8Bit(argv[3]);

    QSvgRenderer renderer(source);
    if (!renderer.isValid())
        return fail(QStringLiteral("cannot read %1 as SVG").arg(source));

    for (int i = 4; i < argc; ++i) {
        bool ok = false;
        const int size = QString::fromLatin1(argv[i]).toInt(&ok);
        if (!ok || size <= 0 || size > 1024)
            return fail(QStringLiteral("invalid size '%1'").arg(QString::fromLocal8Bit(argv[i])));
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            renderer.render(&painter, QRectF(0, 0, size, size));
        }
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(outputDir).arg(size);
        if (!QDir().mkpath(folder))
            return fail(QStringLiteral("cannot make folder %1").arg(folder));
        const QString target = folder + QLatin1Char('/') + name + QStringLiteral(".png");
        if (!image.save(target, "PNG"))
            return fail(QStringLiteral("cannot write %1").arg(target));
    }
    return 0;
}

// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

// Symbols, the brand mark, text styles and colour emoji: what the views draw with.
#include "BrandColors.h"
#include "Symbols.h"
#include "TextStyles.h"

#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QtTest>

using namespace hourglide::ui;

namespace {

// Pixels that are clearly coloured (not gray, not transparent).
int colouredPixels(const QImage& image)
{
    // Counts by HSV, so a gray pixel of any lightness drops out and needs no threshold per
    // channel.
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Saturation and value run from 0 to 255. Gray (128, 128, 128) has saturation 0 and is
            // skipped; near-black (20, 0, 0) has saturation 255 but value 20, so the last test
            // skips it.
            if (c.alpha() > 128 && c.hsvSaturation() > 80 && c.value() > 60)
                ++count;
        }
    }
    return count;
}

// Pixels that a glyph drawn in red on white cannot have: a monochrome glyph only blends those two,
// a colour glyph brings its own colours.
int ownColouredPixels(const QString& text, const QFont& font)
{
    // RGB32 has no alpha: the glyph's soft edges are blended into the white fill, which the count
    // below relies on.
    QImage image(64, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::red);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    painter.end();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Red (255, 0, 0) over white gives (255, g, g), such as (255, 128, 128) at half
            // coverage: red stays full, green equals blue. A yellow (255, 200, 0) breaks the
            // second rule and a dark blue the first. The slack of 10 and 6 absorbs rounding.
            if (c.red() < 245 || qAbs(c.green() - c.blue()) > 6)
                ++count;
        }
    }
    return count;
}

// Every symbol name the views and the onboarding draw.
QStringList symbolNames()
{
    // Feeds both the per-symbol rows and the sheet, so a name added here is tested and pictured
    // with no other change.
    return {"chevron.left",
            "chevron.right",
            "arrow.up.right",
            "location.viewfinder",
            "sunrise.fill",
            "sunset.fill",
            "clock.fill",
            "globe.europe.africa.fill",
            "location.fill",
            "checklist",
            "menubar.dock.rectangle",
            "checkmark.circle.fill",
            "checkmark",
            "questionmark.circle.fill",
            "xmark.circle.fill",
            "checkmark.square.fill",
            "square",
            "wifi",
            "battery.100",
            "magnifyingglass",
            "power"};
}

} // namespace

// Qt Test runs each slot by itself; a slot ending in _data fills the rows for the slot of the same
// name. The class holds no state, but drawings kept by symbolPixmap outlive a row, and one test
// depends on that.
class TestDesignKit final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everySymbolTheViewsNameIsBundled_data()
    {
        // The column's name and type must match the QFETCH in the test, which looks it up by this
        // string at run time.
        QTest::addColumn<QString>("name");
        for (const QString& name : symbolNames())
            QTest::addRow("%s", qPrintable(name)) << name;
    }

    void everySymbolTheViewsNameIsBundled()
    {
        QFETCH(QString, name);
        // Asked first because symbolPixmap gives a pixmap of the right size for an unknown name
        // too, as symbolSizes checks.
        QVERIFY(hasSymbol(name));
        const QPixmap pixmap = symbolPixmap(name, brandOrange(), 16);
        QCOMPARE(pixmap.size(), QSize(16, 16));
        // Drawn in the colour asked for, and nothing else.
        const QImage image = pixmap.toImage();
        int inked = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.alpha() == 0)
                    continue;
                ++inked;
                // Premultiplied edges round by a unit or so.
                if (c.alpha() >= 200) {
                    // At alpha 200 one premultiplied step is 255 / 200, about 1.3 units of colour,
                    // so 2 is enough slack. At alpha 10 it would be 25, which is why fainter
                    // pixels count as ink but are not compared.
                    QVERIFY(qAbs(c.red() - brandOrange().red()) <= 2);
                    QVERIFY(qAbs(c.green() - brandOrange().green()) <= 2);
                    QVERIFY(qAbs(c.blue() - brandOrange().blue()) <= 2);
                }
            }
        }
        // A blank pixmap passes the loop above without a single comparison; this count is what
        // catches it.
        QVERIFY2(inked > 4, "the symbol draws nothing");
    }

    // A sheet of every symbol and the mark, for people to look at.
    void symbolSheet()
    {
        const QStringList names = symbolNames();
        // One cell of 40 by 48 for each name and one for the mark: 21 names give 22 cells, 880
        // pixels. Offsets of 8 and 12 centre a 24-pixel picture in its cell.
        QImage sheet(40 * (int(names.size()) + 1), 48, QImage::Format_ARGB32_Premultiplied);
        sheet.fill(Qt::white);
        QPainter painter(&sheet);
        painter.drawPixmap(8, 12, brandMark(QSize(24, 24)));
        for (int i = 0; i < names.size(); ++i)
            painter.drawPixmap(40 * (i + 1) + 8, 12, symbolPixmap(names[i], brandNavy(), 24));
        painter.end();
        QString dir = qEnvironmentVariable("HOURGLIDE_SCREENSHOT_DIR");
        // The sheet is written only when the variable names a folder that exists or can be made;
        // otherwise this slot draws and compares nothing.
        if (!dir.isEmpty() && QDir().mkpath(dir))
            QVERIFY(sheet.save(dir + QStringLiteral("/symbols.png")));
    }

    void symbolSizes()
    {
        QVERIFY(!hasSymbol(QStringLiteral("no.such.symbol")));
        // A name that climbs out by a path must not count as a symbol either.
        QVERIFY(!hasSymbol(QStringLiteral("../BrandMark")));
        // An unknown name still yields a pixmap of the asked size, so a caller's layout does not
        // shift.
        QCOMPARE(symbolPixmap(QStringLiteral("no.such.symbol"), Qt::red, 12).size(), QSize(12, 12));
        const QPixmap heavy = symbolPixmap(QStringLiteral("clock.fill"), Qt::red, 20, QFont::Bold, 2.0);
        QCOMPARE(heavy.devicePixelRatio(), 2.0);
        // Size 20 at ratio 2 is 40 device pixels; the bold drawing has to come out wider than
        // that.
        QVERIFY(heavy.width() > 40);
        const QIcon icon = symbolIcon(QStringLiteral("chevron.left"), Qt::blue, 12);
        QVERIFY(!icon.pixmap(QSize(12, 12)).isNull());
    }

    void aSymbolDrawnAgainTakesTheNewColourAndRatio_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<qreal>("ratio");
        // Device pixels along one side: 16 times the ratio, so 1.5 gives 24.
        QTest::addColumn<int>("pixels");
        // After the first: each differs from one before it in one thing only.
        QTest::addRow("light palette") << QColor(0, 0, 0, 217) << 1.0 << 16;
        QTest::addRow("dark palette") << QColor(255, 255, 255, 217) << 1.0 << 16;
        // Only the alpha differs from the row before, so a kept drawing found by red, green and
        // blue alone would show up here.
        QTest::addRow("dark, fainter") << QColor(255, 255, 255, 140) << 1.0 << 16;
        QTest::addRow("dark on a 2x screen") << QColor(255, 255, 255, 140) << 2.0 << 32;
        QTest::addRow("dark on a 1.5x screen") << QColor(255, 255, 255, 140) << 1.5 << 24;
        // The first row's values once more, now with the other drawings already kept.
        QTest::addRow("light again") << QColor(0, 0, 0, 217) << 1.0 << 16;
    }

    // Drawings are kept, but a palette or screen change never gets the drawing made for another.
    void aSymbolDrawnAgainTakesTheNewColourAndRatio()
    {
        QFETCH(QColor, color);
        QFETCH(qreal, ratio);
        QFETCH(int, pixels);
        const QPixmap pixmap = symbolPixmap(QStringLiteral("clock.fill"), color, 16, QFont::Normal, ratio);
        QCOMPARE(pixmap.devicePixelRatio(), ratio);
        // QPixmap::size counts device pixels, not points, hence the column instead of 16.
        QCOMPARE(pixmap.size(), QSize(pixels, pixels));
        const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
        int solid = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // No pixel may be more opaque than asked. With alpha 140 the limit is 141, so a
                // drawing kept from the 217 rows fails here.
                QVERIFY(c.alpha() <= color.alpha() + 1);
                // Soft edges are left out: for alpha 217, pixels from 216 up count as solid.
                if (c.alpha() < color.alpha() - 1)
                    continue;
                ++solid;
                QVERIFY(qAbs(c.red() - color.red()) <= 2);
                QVERIFY(qAbs(c.blue() - color.blue()) <= 2);
            }
        }
        // Asks for more solid pixels than one full row of the picture holds, 17 or more of the 256
        // at ratio 1.
        QVERIFY2(solid > pixels, "the symbol's inside is not in the asked colour");
    }

    void brandMarkIsDrawn()
    {
        const QImage mark = brandMark(QSize(24, 24)).toImage();
        QCOMPARE(mark.size(), QSize(24, 24));
        QVERIFY(colouredPixels(mark) > 20);
        QCOMPARE(brandMark(QSize(24, 24), 2.0).size(), QSize(48, 48));
    }

    void textStyles()
    {
        const QFont body = bodyFont();
        // QFont gives -1 for a font sized in points, so this also shows that the size is set in
        // pixels, which the two comparisons by pixel size below need.
        QVERIFY(body.pixelSize() > 0);
        QCOMPARE(headlineFont().pixelSize(), body.pixelSize() + 1);
        QVERIFY(headlineFont().weight() >= QFont::Bold);
        QCOMPARE(captionFont().pixelSize(), body.pixelSize() - 2);
        QCOMPARE(systemFont(13, QFont::DemiBold).pixelSize(), 13);
        QCOMPARE(systemFont(13, QFont::DemiBold).weight(), QFont::DemiBold);
        const QFontMetricsF fixed(monospacedFont(12));
        // A narrow and a wide letter have the same advance only in a fixed-width font.
        QCOMPARE(fixed.horizontalAdvance(QLatin1Char('i')), fixed.horizontalAdvance(QLatin1Char('W')));

        const QFontMetricsF digits(withEqualWidthDigits(systemFont(13)));
        for (char d = '1'; d <= '9'; ++d)
            QCOMPARE(digits.horizontalAdvance(QLatin1Char(d)), digits.horizontalAdvance(QLatin1Char('0')));
    }

    void emojiDrawInColour_data()
    {
        // The rows reach colour by different routes: a flag is two code points joined into one
        // glyph, U+FE0F asks for the emoji form, and the bare thunder cloud defaults to the text
        // form, so there the font has to bring the colour.
        QTest::addColumn<QString>("text");
        QTest::addRow("flag") << QStringLiteral("🇭🇷");
        QTest::addRow("globe") << QStringLiteral("🌐");
        QTest::addRow("sun with U+FE0F") << QStringLiteral("☀️");
        QTest::addRow("snowflake with U+FE0F") << QStringLiteral("❄️");
        QTest::addRow("cloud with U+FE0F") << QStringLiteral("☁️");
        QTest::addRow("thunder cloud without U+FE0F") << QStringLiteral("⛈");
        QTest::addRow("sun behind cloud") << QStringLiteral("🌤");
    }

    void emojiDrawInColour()
    {
        QFETCH(QString, text);
        QVERIFY2(ownColouredPixels(text, emojiFont(22)) > 30, "drawn without colour");
    }
};

QTEST_MAIN(TestDesignKit)
#include "test_design_kit.moc"

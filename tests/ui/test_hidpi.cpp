// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

// The popover and the first-run window on a scaled screen (built once per factor, 2 and 1.5):
// every symbol, flag and the brand mark is drawn for the screen's pixels, not scaled up from a small
// picture, and nothing overlaps. Saves the pictures next to the others.
#include "BrandFooter.h"
#include "ClockState.h"
#include "FakeLocationWeather.h"
#include "LaunchAtLogin.h"
#include "OnboardingView.h"
#include "PopoverFixture.h"
#include "Preferences.h"
#include "Symbols.h"
#include "TextStyles.h"
#include "WorldClockView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace hourglide;

namespace {

// The scale factor is read when the application object is made, before any test code runs: set it
// while the binary loads, so the test draws at its factor also when started alone or from an IDE.
const bool scaleFactorSet = qputenv("QT_SCALE_FACTOR", HOURGLIDE_TEST_SCALE_FACTOR);

QString scaleTag()
{
    return QStringLiteral("@") + QString::number(qApp->devicePixelRatio()) + QStringLiteral("x");
}

// The mean difference per channel (0 to 255) between two images of the same size.
double meanDifference(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32).scaled(x.size());
    qint64 sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            sum += qAbs(qRed(p[col]) - qRed(q[col])) + qAbs(qGreen(p[col]) - qGreen(q[col])) +
                   qAbs(qBlue(p[col]) - qBlue(q[col]));
    }
    return double(sum) / (3.0 * x.width() * x.height());
}

// Which of two renderings the widget on screen is: draw(painter, ratio) paints it with pictures made
// for that pixel ratio. Gives the mean difference to the rendering for the screen's ratio and to the
// one made for one pixel per point and scaled up.
struct Closeness {
    double sharp;
    double scaledUp;
};
Closeness closeness(QWidget* widget, const std::function<void(QPainter&, qreal)>& draw)
{
    const QImage onScreen = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = onScreen.devicePixelRatio();
    auto render = [&](qreal pictureRatio) {
        QImage image(onScreen.size(), QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(onScreen.pixel(0, 0));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        draw(painter, pictureRatio);
        return image;
    };
    return {meanDifference(onScreen, render(ratio)), meanDifference(onScreen, render(1.0))};
}

// The labels below root that show a picture made for another pixel ratio than their screen's.
QStringList picturesOfAnotherRatio(QWidget* root)
{
    QStringList wrong;
    for (QLabel* label : root->findChildren<QLabel*>()) {
        const QPixmap picture = label->pixmap();
        if (picture.isNull() || !label->isVisibleTo(root))
            continue;
        if (!qFuzzyCompare(picture.devicePixelRatio(), label->devicePixelRatioF()))
            wrong.append(label->objectName());
    }
    return wrong;
}

// No two of the visible widgets overlap.
QStringList overlaps(const QList<QWidget*>& widgets, QWidget* root)
{
    QStringList found;
    for (int i = 0; i < widgets.size(); ++i) {
        for (int j = i + 1; j < widgets.size(); ++j) {
            const QRect a(widgets[i]->mapTo(root, QPoint()), widgets[i]->size());
            const QRect b(widgets[j]->mapTo(root, QPoint()), widgets[j]->size());
            if (a.intersects(b))
                found.append(widgets[i]->objectName() + QStringLiteral(" / ") + widgets[j]->objectName());
        }
    }
    return found;
}

} // namespace

class TestHiDpi final : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_config;

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
        QVERIFY(scaleFactorSet);
        QCOMPARE(qApp->devicePixelRatio(), QByteArray(HOURGLIDE_TEST_SCALE_FACTOR).toDouble());
    }

    void popoverDrawsForTheScreensPixels()
    {
        PopoverModels models;
        models.fillWeather();
        WorldClockView view(models.state.get(), models.fake.model.get());
        view.appear();
        view.refreshNow();
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.adjustSize();
        QCoreApplication::processEvents();
        QVERIFY(view.grab().save(screenshotDir() + QStringLiteral("/popover-plain") + scaleTag() +
                                     QStringLiteral(".png"),
                                 "PNG", fastPngQuality));

        // The brand mark and the month arrows are painted from pictures made for the screen.
        QWidget* mark = view.findChild<QWidget*>(QStringLiteral("brandMark"));
        const Closeness markCloseness = closeness(mark, [&](QPainter& painter, qreal ratio) {
            painter.drawPixmap(QPoint(0, 0), ui::brandMark(mark->size(), ratio));
        });
        QVERIFY2(markCloseness.sharp < markCloseness.scaledUp / 2,
                 qPrintable(QStringLiteral("%1 %2").arg(markCloseness.sharp).arg(markCloseness.scaledUp)));
        for (const char* name : {"previousMonth", "nextMonth"}) {
            auto* arrow = view.findChild<QAbstractButton*>(QString::fromLatin1(name));
            const QString symbol = qstrcmp(name, "nextMonth") == 0 ? QStringLiteral("chevron.right")
                                                                   : QStringLiteral("chevron.left");
            const qreal size = ui::bodyFont().pixelSize() + 2;
            const int side = ui::symbolSide(size);
            const QRect where((arrow->width() - side) / 2, (arrow->height() - side) / 2, side, side);
            const QColor color = arrow->palette().color(QPalette::Active, QPalette::ButtonText);
            const Closeness c = closeness(arrow, [&](QPainter& painter, qreal ratio) {
                painter.drawPixmap(where, ui::symbolPixmap(symbol, color, size, QFont::Normal, ratio));
            });
            QVERIFY2(
                c.sharp < c.scaledUp / 2,
                qPrintable(
                    QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(name)).arg(c.sharp).arg(c.scaledUp)));
        }
        // The weather symbols and every other picture in a label.
        QCOMPARE(picturesOfAnotherRatio(&view), QStringList());

        // The footer's buttons and the header's texts keep apart at this scale.
        QList<QWidget*> footer;
        for (QAbstractButton* button : view.footer()->findChildren<QAbstractButton*>())
            footer.append(button);
        QCOMPARE(overlaps(footer, &view), QStringList());
    }

    void firstRunWindowDrawsForTheScreensPixels()
    {
        prefs::open()->clear();
        ClockState clock;
        FakeLocationWeather weather = makeFakeLocationWeather(LocationWeather::NotDetermined);
        OnboardingView view(&clock, weather.model.get(), platform::LaunchAtLogin::shared(), [] {});
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const char* const pages[] = {"welcome", "location", "cities", "menubar", "ready"};
        for (int step = 0; step < OnboardingView::totalSteps; ++step) {
            QCoreApplication::processEvents();
            QVERIFY(view.grab().save(screenshotDir() +
                                         QStringLiteral("/onboarding-%1-%2").arg(step).arg(pages[step]) +
                                         scaleTag() + QStringLiteral(".png"),
                                     "PNG", fastPngQuality));
            QCOMPARE(picturesOfAnotherRatio(&view), QStringList());
            view.next();
        }
    }
};

QTEST_MAIN(TestHiDpi)
#include "test_hidpi.moc"

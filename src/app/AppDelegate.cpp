// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "AppDelegate.h"

#include "ClockState.h"
#include "LaunchAtLogin.h"
#include "LocationWeather.h"
#include "OnboardingView.h"
#include "Preferences.h"
#include "SystemLog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace hourglide {

namespace {
// Shows the onboarding window some time after launch, unless the preferences say it was completed,
// and takes it down again. Launch starts a single-shot timer for showOnboarding, which starts
// another while either model is missing, so handOver may come after launch. The window on screen
// belongs to m_onboardingWindow. Closing it, from the title bar or through complete(), reaches the
// event filter, which lets the window go and then tells listeners.
QString yesNo(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

void setStaysOnTop(QWidget* window, bool onTop)
{
    Qt::WindowFlags flags = window->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
    // Through the native window, so the window is not hidden and re-shown as setWindowFlags would.
    window->overrideWindowFlags(flags);
    // overrideWindowFlags only records the flags in the widget, so a native window that already
    // exists must be given them as well.
    if (QWindow* handle = window->windowHandle())
        handle->setFlags(flags);
}
} // namespace

void AppDelegate::LaterDeleter::operator()(QWidget* window) const
{
    // Off the screen at once; the object itself lives on until the event loop deletes it.
    window->hide();
    window->deleteLater();
}

AppDelegate::AppDelegate(QObject* parent) : platform::ApplicationDelegate(parent)
{
    setShared(this);
}

AppDelegate::~AppDelegate() = default;

void AppDelegate::handOver(ClockState* clock, LocationWeather* weather)
{
    m_clock = clock;
    m_weather = weather;
}

void AppDelegate::applicationDidFinishLaunching()
{
    setShared(this);
    platform::systemLog(QStringLiteral("AppDelegate.applicationDidFinishLaunching"));
    if (prefs::hasCompletedOnboarding())
        return;
    scheduleShowOnboarding(m_delays.firstShowMs);
}

void AppDelegate::scheduleShowOnboarding(int delayMs)
{
    QTimer::singleShot(delayMs, this, [self = QPointer<AppDelegate>(this)] {
        if (self)
            self->showOnboarding();
    });
}

void AppDelegate::showOnboarding()
{
    platform::systemLog(QStringLiteral("showOnboarding called. clock=%1 weather=%2")
                            .arg(yesNo(!m_clock.isNull()), yesNo(!m_weather.isNull())));
    if (!m_clock || !m_weather) {
        // The tries have no limit: with the default delays they come about 300, 500, 700 ms after
        // launch, until both models are there.
        scheduleShowOnboarding(m_delays.retryMs);
        return;
    }
    if (m_onboardingWindow && m_onboardingWindow->isVisible()) {
        platform::systemLog(QStringLiteral("reusing existing visible window"));
        m_onboardingWindow->raise();
        m_onboardingWindow->activateWindow();
        return;
    }
    m_onboardingWindow.reset();

    for (QWidget* window : QApplication::topLevelWidgets()) {
        // The XEmbed tray icon is a window of ours too; hiding it would take the panel item away.
        if (!window->isVisible() || window->inherits("QSystemTrayIconSys"))
            continue;
        platform::systemLog(QStringLiteral("orderOut existing visible window: ") +
                            QString::fromLatin1(window->metaObject()->className()));
        window->hide();
    }

    std::unique_ptr<QWidget> window = buildWindow();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), window->size());
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
    window->show();
    window->raise();
    window->activateWindow();

    // The window is the timer's context, so the timer dies with it and the raw pointer is never
    // used after deletion.
    QTimer::singleShot(m_delays.raisedMs, window.get(),
                       [target = window.get()] { setStaysOnTop(target, false); });
    // The two pointers have different deleters, so ownership passes through release(); from here
    // on LaterDeleter applies.
    m_onboardingWindow.reset(window.release());
    platform::systemLog(QStringLiteral("onboarding window shown"));
}

QSize AppDelegate::fittedWindowSize(const QRect& availableGeometry)
{
    const int room = availableGeometry.height() - titleBarAllowance;
    // An available height of 1040 leaves 1000 and gives the full 560; 500 gives 460; 300 would
    // leave 260, so the lower bound of 280 holds.
    return QSize(windowSize.width(), qBound(windowSize.height() / 2, room, windowSize.height()));
}

std::unique_ptr<QWidget> AppDelegate::buildWindow()
{
    // Titled and closable only: no minimise or maximise button, a fixed size.
    auto window =
        std::make_unique<QWidget>(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                               Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    window->setObjectName(QStringLiteral("onboardingWindow"));
    window->setWindowTitle(windowTitle);
    const QScreen* screen = QGuiApplication::primaryScreen();
    window->setFixedSize(screen ? fittedWindowSize(screen->availableGeometry()) : windowSize);
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new OnboardingView(
        m_clock, m_weather, platform::LaunchAtLogin::shared(),
        [self = QPointer<AppDelegate>(this)] {
            if (self)
                self->complete();
        },
        m_labelPlace));
    window->installEventFilter(this);
    return window;
}

void AppDelegate::complete()
{
    // A close from the title bar does not come through here and so does not set this.
    prefs::writeBool(prefs::hasCompletedOnboardingKey, true);
    // close() delivers its event before it returns, so m_onboardingWindow is already empty
    // afterwards.
    if (m_onboardingWindow)
        m_onboardingWindow->close();
}

bool AppDelegate::eventFilter(QObject* watched, QEvent* event)
{
    // Once the pointer is reset, a further close event no longer matches. The event is passed on,
    // not swallowed, and the deferred deletion keeps watched valid for the call below.
    if (event->type() == QEvent::Close && m_onboardingWindow && watched == m_onboardingWindow.get())
        windowWillClose();
    return platform::ApplicationDelegate::eventFilter(watched, event);
}

void AppDelegate::windowWillClose()
{
    platform::systemLog(QStringLiteral("windowWillClose"));
    // Emptied before the signal, so a listener sees no window and may call showOnboarding again.
    m_onboardingWindow.reset();
    Q_EMIT onboardingClosed();
}

} // namespace hourglide

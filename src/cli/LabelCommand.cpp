// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "Arguments.h"
#include "Command.h"
#include "CommandOptions.h"
#include "Commands.h"

#include "City.h"
#include "Clock.h"
#include "ClockState.h"
#include "DefaultCities.h"
#include "MenuBarLabel.h"
#include "PanelItemTexts.h"
#include "SavedCityStore.h"
#include "SettingsFile.h"
#include "TerminationSignals.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <QTimer>

#include <algorithm>

#include <cstdio>

namespace hourglide::cli {

namespace {

enum class LineFormat {
    Plain,  // the label alone
    Json,   // waybar's object: text, tooltip and class
    Genmon, // the tags of Xfce's Generic Monitor: text, tooltip, click
};

// The label, then a line per saved city ("Tokyo 21:27", with the day where it is not today) and the
// location zone, as the panel item's tooltip says them.
QString tooltipText(const QString& label, const QList<City>& saved, const QDateTime& t,
                    const std::optional<QString>& zoneID)
{
    QString tooltip = label;
    const QString cities = cityTimesText(saved, t);
    if (!cities.isEmpty())
        tooltip += QLatin1Char('\n') + cities;
    if (zoneID)
        tooltip += QStringLiteral("\nLocation zone: ") + *zoneID;
    return tooltip;
}

// The command a click on the Generic Monitor runs: this program's `open`, quoted for the shell-like
// splitting the panel does.
QString genmonClickCommand()
{
    QString program = QCoreApplication::applicationFilePath();
    program.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + program + QStringLiteral("' open");
}

// One output as status bars read it: the label with the pinned cities, a waybar-style object, or the
// Generic Monitor's tags, whose tooltip lists the saved cities' times as the panel item's does.
QString outputLine(const QDateTime& t, const std::optional<QString>& zoneID, LineFormat format)
{
    // Read at each line, so a list changed in the panel app (or with `city`) shows at the next minute.
    QList<City> saved = SavedCityStore(ClockState::citiesKey).load();
    // As in the panel app, nothing usable stored means the default list.
    if (saved.isEmpty())
        saved = defaultCities();
    const QString label = labelText(t, zoneID, saved);
    switch (format) {
    case LineFormat::Plain:
        return label;
    case LineFormat::Genmon:
        // The panel reads both as Pango markup, and city names come from outside: escaped, so that
        // they show as typed and cannot close a tag.
        return QStringLiteral("<txt>%1</txt><tool>%2</tool><txtclick>%3</txtclick>")
            .arg(label.toHtmlEscaped(), tooltipText(label, saved, t, zoneID).toHtmlEscaped(),
                 genmonClickCommand());
    case LineFormat::Json:
        break;
    }
    QJsonObject object{{QStringLiteral("text"), label},
                       {QStringLiteral("tooltip"), tooltipText(label, saved, t, zoneID)}};
    // The bracketed time is there: bars can style the label of someone away from home.
    if (labelText(t, zoneID) != labelText(t, std::nullopt))
        object.insert(QStringLiteral("class"), QStringLiteral("travelling"));
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// False when the line could not be written whole: the reader has gone (a closed pipe, with SIGPIPE
// ignored as bars leave it for their children) or the output is otherwise unusable.
bool printLine(const QString& line)
{
    const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size()) &&
           std::fflush(stdout) == 0;
}

// Prints the label now and again whenever it changes. The label changes only on whole minutes, so a
// single-shot timer is armed for the next minute of the wall clock each time, which never drifts.
// Timers do not count time spent suspended, so the wait is capped: after a laptop wakes, the line is
// right again within a few seconds instead of up to a minute late. A change of the saved list (a
// city pinned or renamed) is printed as soon as the settings file changes.
class LabelFollower final : public QObject {
public:
    LabelFollower(std::optional<QString> zoneID, LineFormat format)
        : m_zoneID(std::move(zoneID)), m_format(format)
    {
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (!update())
                QCoreApplication::exit(exitFailure);
        });
        // A save replaces the file, so its folder is watched (or the one above until the first save
        // makes it); the events of one save are taken as one change.
        watchSettings();
        m_settled.setSingleShot(true);
        m_settled.setInterval(50);
        connect(&m_settings, &QFileSystemWatcher::directoryChanged, this, [this] {
            watchSettings();
            m_settled.start();
        });
        connect(&m_settled, &QTimer::timeout, this, [this] {
            if (!update())
                QCoreApplication::exit(exitFailure);
        });
    }

    // Prints the label if it changed and arms the timer; false when the output is closed.
    bool update()
    {
        const QDateTime now = Clock::system().now();
        const QString line = outputLine(now, m_zoneID, m_format);
        if (line != m_lastLine) {
            // Nobody reads any more: following on would leave an orphan behind the bar.
            if (!printLine(line))
                return false;
            m_lastLine = line;
        }
        const qint64 msIntoMinute = now.toMSecsSinceEpoch() % 60000;
        m_timer.start(int(std::min<qint64>(60000 - msIntoMinute, maxWaitMs)));
        return true;
    }

private:
    static constexpr qint64 maxWaitMs = 10000;

    void watchSettings()
    {
        const QFileInfo folder(QFileInfo(prefs::filePath()).absolutePath());
        const QString path = folder.isDir() ? folder.absoluteFilePath() : folder.absolutePath();
        if (m_settings.directories().contains(path) || !QFileInfo(path).isDir())
            return;
        if (!m_settings.directories().isEmpty())
            m_settings.removePaths(m_settings.directories());
        m_settings.addPath(path);
    }

    std::optional<QString> m_zoneID;
    LineFormat m_format;
    QString m_lastLine;
    QTimer m_timer;
    QFileSystemWatcher m_settings;
    QTimer m_settled;
};

} // namespace

int runLabel(const Arguments& arguments)
{
    const QString& command = arguments.command();
    if (arguments.isSet(Option::At) && arguments.isSet(Option::Follow))
        return usageError(command, QStringLiteral("%1 and %2 cannot be used together")
                                       .arg(typedName(Option::At), typedName(Option::Follow)));

    std::optional<QString> zoneID;
    if (arguments.isSet(Option::LocationZone)) {
        if (!parseZoneArgument(command, arguments.value(Option::LocationZone)))
            return exitUsage;
        zoneID = arguments.value(Option::LocationZone);
    }

    if (arguments.isSet(Option::Genmon) && (arguments.isSet(Option::Json) || arguments.isSet(Option::Follow)))
        return usageError(
            command, QStringLiteral("%1 cannot be used with %2 or %3")
                         .arg(typedName(Option::Genmon), typedName(Option::Json), typedName(Option::Follow)));
    const LineFormat format = arguments.isSet(Option::Genmon) ? LineFormat::Genmon
                              : arguments.isSet(Option::Json) ? LineFormat::Json
                                                              : LineFormat::Plain;
    if (arguments.isSet(Option::Follow)) {
        platform::quitOnTerminationSignals();
        LabelFollower follower(zoneID, format);
        if (!follower.update())
            return exitFailure;
        return QCoreApplication::exec();
    }

    const auto instant = instantFromOption(arguments);
    if (!instant)
        return exitUsage;
    return printLine(outputLine(*instant, zoneID, format)) ? exitOk : exitFailure;
}

} // namespace hourglide::cli

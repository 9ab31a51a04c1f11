// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "Command.h"
#include "CommandOptions.h"
#include "Commands.h"

#include "Clock.h"
#include "MenuBarLabel.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <QTimer>

#include <algorithm>

#include <cstdio>

namespace hourglide::cli {

namespace {

// One line as status bars read it: the bare label, or a waybar-style object.
QString outputLine(const QString& label, const std::optional<QString>& zoneID, bool json)
{
    if (!json)
        return label;
    QString tooltip = label;
    if (zoneID)
        tooltip += QStringLiteral("\nLocation zone: ") + *zoneID;
    const QJsonObject object{{QStringLiteral("text"), label}, {QStringLiteral("tooltip"), tooltip}};
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

void printLine(const QString& line)
{
    QTextStream out(stdout);
    out << line << '\n';
    out.flush();
}

// Prints the label now and again whenever it changes. The label changes only on whole minutes, so a
// single-shot timer is armed for the next minute of the wall clock each time, which never drifts.
// Timers do not count time spent suspended, so the wait is capped: after a laptop wakes, the line is
// right again within a few seconds instead of up to a minute late.
class LabelFollower final : public QObject {
public:
    LabelFollower(std::optional<QString> zoneID, bool json) : m_zoneID(std::move(zoneID)), m_json(json)
    {
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, &LabelFollower::update);
    }

    void update()
    {
        const QDateTime now = Clock::system().now();
        const QString line = outputLine(labelText(now, m_zoneID), m_zoneID, m_json);
        if (line != m_lastLine) {
            printLine(line);
            m_lastLine = line;
        }
        const qint64 msIntoMinute = now.toMSecsSinceEpoch() % 60000;
        m_timer.start(int(std::min<qint64>(60000 - msIntoMinute, maxWaitMs)));
    }

private:
    static constexpr qint64 maxWaitMs = 10000;

    std::optional<QString> m_zoneID;
    bool m_json;
    QString m_lastLine;
    QTimer m_timer;
};

} // namespace

int runLabel(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Print the panel label: the system date and time, and "
                                                    "the time at the location in brackets when its "
                                                    "offset differs."));
    const QCommandLineOption at = atOption();
    const QCommandLineOption locationZone(
        QStringLiteral("location-zone"),
        QStringLiteral("The time zone of where you are (an IANA name such as America/Los_Angeles)."),
        QStringLiteral("ZONE"));
    const QCommandLineOption follow(
        QStringLiteral("follow"), QStringLiteral("Keep running and print the label again at every change."));
    const QCommandLineOption json(QStringLiteral("json"),
                                  QStringLiteral("Print each label as a JSON object with text and tooltip."));
    parser.addOptions({at, locationZone, follow, json});
    if (const int stop = parseArguments(parser, QStringLiteral("label"), arguments); stop >= 0)
        return stop;
    if (!expectPositionals(parser, QStringLiteral("label"), {}))
        return exitUsage;
    if (parser.isSet(at) && parser.isSet(follow))
        return usageError(QStringLiteral("label: --at and --follow cannot be used together"));

    std::optional<QString> zoneID;
    if (parser.isSet(locationZone)) {
        if (!parseZoneArgument(parser.value(locationZone)))
            return exitUsage;
        zoneID = parser.value(locationZone);
    }

    if (parser.isSet(follow)) {
        quitOnTerminationSignals();
        LabelFollower follower(zoneID, parser.isSet(json));
        follower.update();
        return QCoreApplication::exec();
    }

    const auto instant = instantFromOption(parser, at);
    if (!instant)
        return exitUsage;
    printLine(outputLine(labelText(*instant, zoneID), zoneID, parser.isSet(json)));
    return exitOk;
}

} // namespace hourglide::cli

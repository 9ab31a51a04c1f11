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
    const QString command = QStringLiteral("label");
    QCommandLineParser parser;
    if (const int stop = parseArguments(parser, command, arguments); stop >= 0)
        return stop;
    const QString at = QStringLiteral("at");
    const QString locationZone = QStringLiteral("location-zone");
    const QString follow = QStringLiteral("follow");
    const QString json = QStringLiteral("json");
    if (parser.isSet(at) && parser.isSet(follow))
        return usageError(command, QStringLiteral("--at and --follow cannot be used together"));

    std::optional<QString> zoneID;
    if (parser.isSet(locationZone)) {
        if (!parseZoneArgument(command, parser.value(locationZone)))
            return exitUsage;
        zoneID = parser.value(locationZone);
    }

    if (parser.isSet(follow)) {
        quitOnTerminationSignals();
        LabelFollower follower(zoneID, parser.isSet(json));
        follower.update();
        return QCoreApplication::exec();
    }

    const auto instant = instantFromOption(parser, command);
    if (!instant)
        return exitUsage;
    printLine(outputLine(labelText(*instant, zoneID), zoneID, parser.isSet(json)));
    return exitOk;
}

} // namespace hourglide::cli

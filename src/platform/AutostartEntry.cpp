// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "AutostartEntry.h"

#include "BuildConfig.h"
#include "HostRules.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace hourglide::platform::autostart {

// Locates, composes and reads the desktop entry that starts the program at login; it writes and
// deletes no file itself. For a new entry, the program path goes through quoteExecArgument(), then
// escapeValue(), then into a fixed template. For an existing one, statusFor() checks the program,
// then the entry's presence, then what entryIsEnabled() finds in its text.
QString folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart");
}

QString entryPath()
{
    return folder() + QLatin1Char('/') + QLatin1String(build::appID) + QStringLiteral(".desktop");
}

// Works in two passes, because a character's escaping depends on whether the argument as a whole
// gets quotes. For example, /opt/my app/50% becomes "/opt/my app/50%%" with the quotes, while
// /usr/bin/app comes back unchanged.
QString quoteExecArgument(const QString& argument)
{
    // Percent signs start field codes; a literal one is doubled whether quoted or not.
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    // Without quotes an empty argument would vanish from the command line.
    bool needsQuotes = argument.isEmpty();
    for (const QChar c : argument)
        needsQuotes = needsQuotes || reserved.contains(c);
    QString out;
    for (const QChar c : argument) {
        if (c == QLatin1Char('%'))
            out += QStringLiteral("%%");
        else if (needsQuotes && (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
                                 c == QLatin1Char('\\')))
            out += QLatin1Char('\\') + c;
        else
            out += c;
    }
    return needsQuotes ? QLatin1Char('"') + out + QLatin1Char('"') : out;
}

// Applied after the Exec quoting, since a reader undoes this layer first. A dollar sign in a path
// is \$ after quoting and \\$ in the file. One pass over the input keeps the added backslashes
// from being escaped again.
QString escapeValue(const QString& value)
{
    QString out;
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\t':
            out += QStringLiteral("\\t");
            break;
        case '\r':
            out += QStringLiteral("\\r");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString entryText(const QString& programPath)
{
    // Both values go into a single arg() call. With chained calls, a path that contains %2 would
    // have that part replaced by the application id.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Hourglide\n"
                          "Comment=World clock in the panel\n"
                          "Exec=%1\n"
                          "Icon=%2\n"
                          "Terminal=false\n"
                          "Categories=Utility;Clock;\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(escapeValue(quoteExecArgument(programPath)), QLatin1String(build::appID));
}

// Either key can switch the entry off and no later line switches it on again. Text with neither
// key, even empty text, counts as enabled, so a missing file has to be ruled out beforehand.
bool entryIsEnabled(const QString& text)
{
    bool inMainGroup = false;
    bool enabled = true;
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Each group header decides anew, so the same keys in another group have no effect.
            inMainGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inMainGroup || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        const QStringView key = line.left(equals).trimmed();
        const QStringView value = line.mid(equals + 1).trimmed();
        if (key == QLatin1String("Hidden") && value == QLatin1String("true"))
            enabled = false;
        if (key == QLatin1String("X-GNOME-Autostart-enabled") && value == QLatin1String("false"))
            enabled = false;
    }
    return enabled;
}

// The order matters: a program that is missing or not executable gives NotFound even when an
// enabled entry exists. An entry that is switched off gives the same status as no entry.
LaunchAtLogin::Status statusFor(const QString& programPath, bool entryExists, const QString& text)
{
    if (programPath.isEmpty() || !QFileInfo(programPath).isExecutable())
        return LaunchAtLogin::Status::NotFound;
    if (!entryExists)
        return LaunchAtLogin::Status::NotRegistered;
    return entryIsEnabled(text) ? LaunchAtLogin::Status::Enabled : LaunchAtLogin::Status::NotRegistered;
}

QStringList loginItemsSettingsCommand(const QString& currentDesktop)
{
    return hosts::loginItemsSettings(hosts::SessionFacts::ofDesktop(currentDesktop));
}

bool insideFlatpak()
{
    return QFileInfo::exists(QStringLiteral("/.flatpak-info"));
}

} // namespace hourglide::platform::autostart

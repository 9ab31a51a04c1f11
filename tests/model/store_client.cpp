// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

// A second process on the same saved list, for the tests that need two:
//   store_client [--lock-wait MS] add NAME ZONE | remove NAME | list
// Loads the list, makes the change, and prints the names in memory afterwards, one a line. Exit 0
// when the change was saved (or nothing was to be saved), 1 when the save failed. --lock-wait sets
// how long a save waits for a lock another process holds.

#include "Clock.h"
#include "ClockState.h"
#include "SettingsFile.h"

#include <QCoreApplication>
#include <QTextStream>

using namespace hourglide;

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.value(0) == u"--lock-wait" && arguments.size() >= 2) {
        prefs::setLockWaitMs(arguments[1].toInt());
        arguments.remove(0, 2);
    }
    ClockState state(Clock::system());
    if (arguments.value(0) == u"add" && arguments.size() == 3) {
        state.addCity(arguments[1], arguments[2], QString());
    } else if (arguments.value(0) == u"remove" && arguments.size() == 2) {
        for (const City& city : state.cities()) {
            if (city.name == arguments[1]) {
                state.removeCity(city.id);
                break;
            }
        }
    } else if (arguments.value(0) != u"list" || arguments.size() != 1) {
        QTextStream(stderr) << "usage: store_client [--lock-wait MS] add NAME ZONE | remove NAME | list\n";
        return 2;
    }
    QTextStream out(stdout);
    for (const City& city : state.cities())
        out << city.name << '\n';
    return state.lastSaveFailed() ? 1 : 0;
}

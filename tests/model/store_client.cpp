// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

// A second process on the same saved list, for the tests that need two:
//   store_client [--lock-wait MS] add NAME ZONE | add-each PREFIX COUNT ZONE | remove NAME | list
// Loads the list, makes the change, and prints the names in memory afterwards, one a line. Exit 0
// when the change was saved (or nothing was to be saved), 1 when a save failed. --lock-wait sets
// how long a save waits for a lock another process holds. add-each adds PREFIX1 to PREFIXCOUNT one
// by one, each a change of its own; it prints "ready" first and starts when a line comes on its
// standard input, so two of them can be let go at the same instant.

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
    bool failed = false;
    if (arguments.value(0) == u"add" && arguments.size() == 3) {
        state.addCity(arguments[1], arguments[2], QString());
    } else if (arguments.value(0) == u"add-each" && arguments.size() == 4) {
        QTextStream(stdout) << "ready" << Qt::endl;
        QTextStream(stdin).readLine();
        const int count = arguments[2].toInt();
        for (int i = 1; i <= count; ++i) {
            state.addCity(arguments[1] + QString::number(i), arguments[3], QString());
            failed = failed || state.lastSaveFailed();
        }
    } else if (arguments.value(0) == u"remove" && arguments.size() == 2) {
        for (const City& city : state.cities()) {
            if (city.name == arguments[1]) {
                state.removeCity(city.id);
                break;
            }
        }
    } else if (arguments.value(0) != u"list" || arguments.size() != 1) {
        QTextStream(stderr)
            << "usage: store_client [--lock-wait MS] add NAME ZONE | add-each PREFIX COUNT ZONE "
               "| remove NAME | list\n";
        return 2;
    }
    QTextStream out(stdout);
    for (const City& city : state.cities())
        out << city.name << '\n';
    return failed || state.lastSaveFailed() ? 1 : 0;
}

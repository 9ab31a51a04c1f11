// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

// A second process on the same saved list, for the tests that need two:
//   store_client add NAME ZONE | remove NAME | list
// Loads the list, makes the change, and prints the names in memory afterwards, one a line. Exit 0
// when the change was saved (or nothing was to be saved), 1 when the save failed.

#include "Clock.h"
#include "ClockState.h"

#include <QCoreApplication>
#include <QTextStream>

using namespace hourglide;

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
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
        QTextStream(stderr) << "usage: store_client add NAME ZONE | remove NAME | list\n";
        return 2;
    }
    QTextStream out(stdout);
    for (const City& city : state.cities())
        out << city.name << '\n';
    return state.lastSaveFailed() ? 1 : 0;
}

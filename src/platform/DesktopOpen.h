// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace hourglide::platform {

// Opens a local file with the desktop's handler for its type (a calendar for a .ics file): through
// the desktop portal's OpenURI interface, handing the open file over, where the session has that
// portal; else through Qt's desktop services (xdg-open and the like). Returns at once. done is
// called later on context's thread, unless context is gone, with an empty text when the file went
// to a handler, else with what went wrong.
void openFileWithDesktop(const QString& path, QObject* context,
                         std::function<void(const QString& error)> done);

} // namespace hourglide::platform

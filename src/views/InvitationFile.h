// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "MeetingInvitation.h"

#include <QString>

namespace hourglide {

// Writes the invitation's calendar file into the user's cache folder, where a calendar program can
// read it, and returns its path; empty when it could not be written. Files left from a day ago or
// more are removed first.
QString saveInvitation(const Invitation& invitation);

} // namespace hourglide

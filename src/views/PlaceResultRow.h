// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "PlaceChoice.h"

#include "ResultRow.h"
#include <QDateTime>
#include <QTimeZone>

class QLabel;

namespace hourglide {

// One place of the "More places" group: flag, name, division and country, whether a city of that
// name and zone is already in the list, and the time there with its distance from local time; a
// click anywhere on it picks the place.
class PlaceResultRow final : public ResultRow {
    Q_OBJECT
public:
    explicit PlaceResultRow(QWidget* parent = nullptr);

    void setPlace(const PlaceChoice& place, bool inList);
    const PlaceChoice& place() const { return m_place; }
    // Redraws the time and the offset for this instant, against localZone.
    void setNow(const QDateTime& now, const QTimeZone& localZone);

Q_SIGNALS:
    void picked(const hourglide::PlaceChoice& place);

private:
    PlaceChoice m_place;
    QTimeZone m_zone;
    QLabel* m_flag = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_region = nullptr;
    QLabel* m_inList = nullptr;
    QLabel* m_time = nullptr;
    QLabel* m_offset = nullptr;
    QLabel* m_zoneLabel = nullptr;
};

// "14:05" in the place's zone.
QString placeTimeText(const QDateTime& now, const QTimeZone& zone);
// The distance from local time: "+7h", "-3:30h", or "local" at the same offset.
QString placeOffsetText(const QDateTime& now, const QTimeZone& zone, const QTimeZone& localZone);

} // namespace hourglide

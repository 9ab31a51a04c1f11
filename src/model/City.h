#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QTimeZone>
#include <QUuid>

namespace hourglide {

// Shown where no country applies.
inline const QString fallbackFlag = QStringLiteral("🌐");

// One entry of the user's list. The id is drawn fresh whenever a City is made and never stored.
struct City {
    QUuid id;
    QString name;
    QTimeZone timeZone;
    QString flag;

    static City make(QString name, QTimeZone zone, QString flag);

    friend bool operator==(const City&, const City&) = default;
};

size_t qHash(const City& city, size_t seed = 0) noexcept;

// A copy of cities ordered west to east by UTC offset at t; equal offsets keep their order.
QList<City> sortedByOffset(const QList<City>& cities, const QDateTime& t);

} // namespace hourglide

Q_DECLARE_METATYPE(hourglide::City)

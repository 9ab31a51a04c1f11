#pragma once

#include <QColor>

// The desktop's gray, green, red and orange, for status marks that have no palette role.
namespace hourglide {

QColor systemGray();
QColor systemGreen();
QColor systemRed();
QColor systemOrange();

// A colour at an opacity from 0 to 1.
QColor withOpacity(QColor color, qreal opacity);

} // namespace hourglide

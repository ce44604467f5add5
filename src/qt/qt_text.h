#pragma once
// The language's Text (code points) and Qt's QString (UTF-16) into each other.

#include <QList>
#include <QString>

#include "language/text/text.h"

namespace bromwich {

inline QString ToQString(TextView text) {
  return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

inline Text ToText(const QString& text) {
  const QList<uint> units = text.toUcs4();
  return Text(units.begin(), units.end());
}

}  // namespace bromwich

#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

namespace karvento::testing {

// Everything in the folder, hidden files included, by name.
inline QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace karvento::testing

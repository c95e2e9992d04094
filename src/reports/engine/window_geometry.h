#pragma once

#include <QString>

namespace karvento::reports {

// The INI sections of the report windows that are not named after a procedure.
inline const QString kPreviewSection = QStringLiteral("_PreviewWindow_");
inline const QString kAskPagesSection = QStringLiteral("_PreviewAskPagesWindow_");

} // namespace karvento::reports

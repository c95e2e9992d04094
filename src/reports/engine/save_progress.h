#pragma once

#include <QString>

namespace karvento::reports {

// Shows how far a long save has got: the report's progress window, shown again over the preview.
class SaveProgress {
public:
    virtual ~SaveProgress() = default;
    // `written` of `pages` pages are in the file named `fileName`.
    virtual void showSaving(const QString& fileName, int written, int pages) = 0;
    virtual void endSaving() = 0;
};

} // namespace karvento::reports

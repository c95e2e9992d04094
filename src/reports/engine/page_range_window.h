#pragma once

#include "common/window_manager.h"

#include <optional>
#include <utility>

class QSpinBox;

namespace karvento::reports {

// The page-selection window of the preview: first and last page to print. It runs on the report's
// thread; OK answers completed with the pages, Cancel and the close box cancelled.
class PageRangeWindow : public WindowManager {
public:
    explicit PageRangeWindow(int pageCount);

    int TakeAccepted() override;

    // The chosen pages, the last never before the first.
    std::pair<int, int> pages() const { return pages_; }

protected:
    void buildControls() override;

private:
    int pageCount_;
    int ok_ = 0;
    QSpinBox* fromBox_ = nullptr;
    QSpinBox* toBox_ = nullptr;
    std::pair<int, int> pages_;
};

// Runs the page-selection window on the calling thread: the chosen pages, nothing when cancelled.
std::optional<std::pair<int, int>> askPagesToPrint(int pageCount);

} // namespace karvento::reports

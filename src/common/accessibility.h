#pragma once

class QWidget;

namespace karvento {

// What a screen reader is told beyond what the widgets tell it themselves: a window of its own (the
// progress window, the preview, the filter windows) is a window; a widget marked as decoration (the focus
// marker's "»") is not read. Installed once, when the first window is built.
void installAccessibility();
void markAsWindow(QWidget* widget);
void markAsDecoration(QWidget* widget);

} // namespace karvento

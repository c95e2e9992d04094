#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace karvento {

// What a screen reader is told beyond what the widgets tell it themselves: a window of its own (the
// progress window, the preview, the filter windows) is a window; a widget marked as decoration (the focus
// marker's "»") is not read; a value shown, never edited, is read by its name and its text; a combo box
// keeps its name whatever it shows (its text is its value) and offers its list and its items as the
// toolkit's combo does, the file dialogs' too. Installed once, when the first window is built.
void installAccessibility();
// What a screen reader calls the control a prompt names: its text without mnemonics and the colon.
QString spokenName(const QString& prompt);
void markAsWindow(QWidget* widget);
void markAsDecoration(QWidget* widget);
// A value the window shows and the user never edits (a total, a number given by the program, a name
// looked up): read as `name` (its prompt's text), its text being its value.
void markAsShownValue(QLabel* label, const QString& name);
// The label now shows another text: a screen reader following it hears the new one. Call after setText.
void textChanged(QLabel* label, const QString& before);

} // namespace karvento

/*
 * Marks the focused control of a window in two ways: select gives the control the marked
 * background colour through a copy of its palette, and places a "»" label to its left on the same
 * parent widget. erase, which select calls first, puts back the palette and auto-fill flag that
 * select saved. SCField holds the marked control's number between calls, and redraw calls select
 * on it again so the label follows the control.
 */
#include "common/focus_marker.h"

#include "common/accessibility.h"
#include "common/window_manager.h"

#include <QComboBox>
#include <QLabel>

namespace karvento {

namespace {

const QString MarkerName = QStringLiteral("focusMarker");

// Whether the marker would be drawn over the text of a prompt beside the control.
bool coversAPrompt(const QWidget* control, const QRect& marker) {
    // Only direct children of the control's parent are checked, which is the surface the label is
    // placed on; the marker label itself, hidden prompts and empty prompts are skipped.
    for (const QLabel* prompt : control->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (prompt->objectName() == MarkerName || !prompt->isVisible() || prompt->text().isEmpty()) continue;
        // The box is as wide as the drawn text plus 2 pixels, not the whole label, so a wide label
        // with short text still leaves room for the marker.
        const QRect text(prompt->pos(), QSize(prompt->fontMetrics().horizontalAdvance(prompt->text()) + 2,
                                              prompt->height()));
        if (text.intersects(marker)) return true;
    }
    return false;
}

// Lists, combos and drop kinds keep their own palette: select never recolours them and erase never
// restores them.
bool keepsItsColour(ControlKind kind) {
    return kind == ControlKind::List || kind == ControlKind::Combo || kind == ControlKind::DropList ||
           kind == ControlKind::DropCombo;
}

bool takesMarker(const Control& c) {
    switch (c.kind) {
    case ControlKind::Entry:
    case ControlKind::Spin:
    case ControlKind::Radio:
    case ControlKind::Check:
    case ControlKind::Text:
    case ControlKind::DropList:
    case ControlKind::DropCombo:
        return true;
    case ControlKind::List:
    case ControlKind::Combo:
        // A list or combo takes the marker only when its widget is a QComboBox.
        return qobject_cast<QComboBox*>(c.widget) != nullptr; // with a drop-down part
    default:
        return false;
    }
}

QPalette::ColorRole backgroundRole(const Control& c) {
    // Check boxes and radio buttons paint their background with the Window role, which shows only
    // with auto-fill on; other controls use Base.
    return c.kind == ControlKind::Check || c.kind == ControlKind::Radio ? QPalette::Window : QPalette::Base;
}

} // namespace

FocusMarker::FocusMarker(WindowManager& window)
    : window_(window) {}

FocusMarker::~FocusMarker() {
    delete label_.data();
}

void FocusMarker::erase() {
    if (label_) label_->hide();
    const Control* marked = window_.control(SCField);
    if (!marked || keepsItsColour(marked->kind)) return;
    marked->widget->setPalette(savedPalette_);
    marked->widget->setAutoFillBackground(savedAutoFill_);
}

void FocusMarker::select(int number) {
    // The previous control is unmarked first; a control that cannot take the marker leaves SCField
    // at 0, so nothing stays marked.
    if (SCField) erase();
    const Control* c = window_.control(number);
    if (!c || !c->widget->isVisible() || !c->widget->isEnabled() || !takesMarker(*c)) {
        SCField = 0;
        return;
    }
    QWidget* w = c->widget;
    const bool sameField = number == SCField;
    SCField = number;
    // When the same field is selected again, as redraw does, the palette already saved is kept;
    // saving the marked palette now would lose the original colour.
    if (!sameField || SCColor == QColor()) {
        savedPalette_ = w->palette();
        savedAutoFill_ = w->autoFillBackground();
    }
    SCColor = savedPalette_.color(backgroundRole(*c));
    if (!keepsItsColour(c->kind)) {
        QPalette marked = savedPalette_;
        marked.setColor(backgroundRole(*c), bgrColor(MarkedFieldBackground));
        w->setPalette(marked);
        if (backgroundRole(*c) == QPalette::Window) w->setAutoFillBackground(true);
    }
    SCx = w->x();
    SCy = w->y();
    SCw = w->width();
    SCh = w->height();

    QWidget* surface = w->parentWidget();
    // The label lives on the marked control's parent, so a control on another surface gets a new
    // label and the old one is deleted.
    if (!label_ || label_->parentWidget() != surface) {
        delete label_.data();
        label_ = new QLabel;
        // A screen reader reads the control that has the focus, never the "»": marked before it is shown.
        markAsDecoration(label_);
        label_->setObjectName(MarkerName);
        label_->setParent(surface);
        label_->setText(QStringLiteral("»"));
        label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    SCpColor = window_.content()->palette().color(QPalette::WindowText);
    QPalette text = label_->palette();
    text.setColor(QPalette::WindowText, bgrColor(MarkerColour));
    label_->setPalette(text);
    label_->setFont(window_.content()->font());
    label_->adjustSize();
    const DialogUnits units(window_.content()->font());
    // Placed 8 horizontal dialog units of the content font left of the control, level with its
    // top.
    label_->move(SCx - units.x(8), SCy);
    label_->raise();
    // Where a prompt's text leaves no room the field's colour alone shows the focus.
    label_->setVisible(!coversAPrompt(w, label_->geometry()));
}

} // namespace karvento

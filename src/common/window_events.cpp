#include "common/window_events.h"

#include "common/option_group.h"
#include "common/picture_spin_box.h"
#include "common/window_manager.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <memory>

namespace karvento {

namespace {

// A key as windows register it: the key with its modifiers; the keypad's Enter counts as Return.
int keyCode(const QKeyEvent* key) {
    const int k = key->key() == Qt::Key_Enter ? Qt::Key_Return : key->key();
    const auto modifiers =
        key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return k | static_cast<int>(modifiers.toInt());
}

// An entry whose text is checked against a picture: a line edit's, or a picture spin box's own entry.
QLineEdit* pictureEntry(QObject* object) {
    if (auto* spin = qobject_cast<PictureSpinBox*>(object))
        return spin->validator() ? spin->entry() : nullptr;
    auto* entry = qobject_cast<QLineEdit*>(object);
    if (entry && qobject_cast<PictureSpinBox*>(entry->parent())) return nullptr; // checked as its box
    return entry && entry->validator() ? entry : nullptr;
}

} // namespace

WindowEvents::WindowEvents(WindowManager& window)
    : window_(window) {}

void WindowEvents::watchWindow(QWidget* outer) {
    outer->installEventFilter(this);
}

void WindowEvents::watchControl(int number, QWidget* widget) {
    widget->installEventFilter(this);
    for (QWidget* inner : widget->findChildren<QWidget*>())
        inner->installEventFilter(this);
    WindowManager* w = &window_;
    if (auto* group = qobject_cast<OptionGroup*>(widget)) {
        connect(group, &OptionGroup::chosen, this, [w, number] { w->post(EventKind::Accepted, number); });
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        connect(button, &QAbstractButton::clicked, this,
                [w, number] { w->post(EventKind::Accepted, number); });
    } else if (auto* entry = qobject_cast<QLineEdit*>(widget)) {
        connect(entry, &QLineEdit::editingFinished, this, [w, number, entry] {
            if (!entry->isModified()) return;
            entry->setModified(false);
            w->post(EventKind::Accepted, number);
        });
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) {
        // Left after a change, as an entry is: a value shown by the window is no change.
        auto changed = std::make_shared<bool>(false);
        if (auto* whole = qobject_cast<QSpinBox*>(spin))
            connect(whole, &QSpinBox::valueChanged, this, [changed] { *changed = true; });
        else if (!qobject_cast<PictureSpinBox*>(spin))
            *changed = true;
        connect(spin, &QAbstractSpinBox::editingFinished, this, [w, number, spin, changed] {
            if (auto* shown = qobject_cast<PictureSpinBox*>(spin)) {
                if (!shown->entry()->isModified()) return; // typed or stepped since the window showed it
                // Text its picture refuses is rejected when the box is left, never accepted.
                if (QLineEdit* entry = pictureEntry(spin); entry && !entry->hasAcceptableInput()) return;
                shown->entry()->setModified(false);
            } else {
                if (!*changed) return;
                *changed = false;
            }
            w->post(EventKind::Accepted, number);
        });
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        connect(combo, &QComboBox::activated, this, [w, number] { w->post(EventKind::Accepted, number); });
        if (QLineEdit* edit = combo->lineEdit()) {
            // Leaving the entry part after typing accepts the combo; completion alone does not count.
            auto typed = std::make_shared<bool>(false);
            connect(edit, &QLineEdit::textEdited, this, [typed] { *typed = true; });
            connect(edit, &QLineEdit::editingFinished, this, [w, number, typed] {
                if (!*typed) return;
                *typed = false;
                w->post(EventKind::Accepted, number);
            });
        }
    } else if (auto* sheet = qobject_cast<QTabWidget*>(widget)) {
        connect(sheet, &QTabWidget::currentChanged, this,
                [w, number] { w->post(EventKind::NewSelection, number); });
    }
}

bool WindowEvents::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Close:
        if (closing || watched != window_.outer()) break;
        event->ignore();
        window_.post(EventKind::CloseWindow);
        return true;
    case QEvent::FocusIn:
        if (const int number = window_.numberOf(watched)) window_.post(EventKind::Selected, number);
        // Typing into an entry replaces what it showed (a blank date's slashes included); done after the
        // click that gave the focus has placed the cursor.
        if (auto* entry = qobject_cast<QLineEdit*>(watched); entry && !entry->isReadOnly())
            QTimer::singleShot(0, entry, [entry] {
                if (entry->hasFocus()) entry->selectAll();
            });
        break;
    case QEvent::FocusOut:
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) window_.focusLost(watched);
        if (auto* entry = pictureEntry(watched); entry && !entry->hasAcceptableInput()) {
            window_.post(EventKind::Rejected, window_.numberOf(watched));
        } else if (auto* text = qobject_cast<QPlainTextEdit*>(watched);
                   text && text->document()->isModified()) {
            text->document()->setModified(false);
            window_.post(EventKind::Accepted, window_.numberOf(watched));
        } else if (auto* rich = qobject_cast<QTextEdit*>(watched); rich && rich->document()->isModified()) {
            rich->document()->setModified(false);
            window_.post(EventKind::Accepted, window_.numberOf(watched));
        }
        break;
    case QEvent::KeyPress: {
        const int code = keyCode(static_cast<QKeyEvent*>(event));
        const int number = window_.numberOf(watched);
        if (window_.alerted(code)) {
            window_.post(EventKind::AlertKey, number, code);
            return true;
        }
        if (code == Qt::Key_Escape && window_.escape()) return true;
        if (auto* entry = pictureEntry(watched);
            entry && code == Qt::Key_Return && !entry->hasAcceptableInput()) {
            window_.post(EventKind::Rejected, number);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace karvento

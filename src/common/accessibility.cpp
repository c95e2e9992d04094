#include "common/accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QVariant>
#include <QWidget>

namespace karvento {

namespace {

const char* const RoleProperty = "karventoAccessibleRole";

class DecorationAccessible : public QAccessibleWidget {
public:
    explicit DecorationAccessible(QWidget* w)
        : QAccessibleWidget(w, QAccessible::Graphic) {}
    QString text(QAccessible::Text) const override { return {}; }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = true;
        return s;
    }
};

// A widget whose text is its value, read as text but never edited: the value is also its text, so that a
// bus that carries no values (AT-SPI reads a label's or a combo's text) still carries it.
class ShownTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    ShownTextAccessible(QWidget* w, QAccessible::Role role)
        : QAccessibleWidget(w, role) {}

    virtual QString shown() const = 0;

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Value ? shown() : QAccessibleWidget::text(t);
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // Read only: no selection, no cursor.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override { return shown().mid(start, end - start); }
    int characterCount() const override { return int(shown().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }
};

class ShownValueAccessible final : public ShownTextAccessible {
public:
    explicit ShownValueAccessible(QLabel* label)
        : ShownTextAccessible(label, QAccessible::StaticText) {}
    QString shown() const override { return static_cast<QLabel*>(widget())->text().trimmed(); }
};

// The toolkit's own combo box, but for its name: on this platform the toolkit names a combo after what it
// shows; here it keeps its own name (its prompt's), and what it shows is its value. Without a name of its
// own it is named by its value, as the toolkit names it. The toolkit's interface is private to it and can't
// be wrapped, so the rest is as the toolkit's: its list (the popup's, with the items) and an editable
// combo's entry are its children, and its actions open and close the list.
class ComboAccessible final : public ShownTextAccessible {
public:
    explicit ComboAccessible(QComboBox* combo)
        : ShownTextAccessible(combo, QAccessible::ComboBox) {}
    QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }
    QString shown() const override { return combo()->currentText(); }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Accelerator)
            return QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText);
        const QString own = ShownTextAccessible::text(t);
        return t == QAccessible::Name && own.isEmpty() ? shown() : own;
    }
    QAccessible::State state() const override {
        QAccessible::State s = ShownTextAccessible::state();
        s.expandable = true;
        s.expanded = combo()->view()->isVisible();
        s.editable = combo()->isEditable();
        return s;
    }

    int childCount() const override { return combo()->isEditable() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override {
        if (index == 0) return QAccessible::queryAccessibleInterface(combo()->view());
        if (index == 1 && combo()->isEditable())
            return QAccessible::queryAccessibleInterface(combo()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) return -1;
        if (child->object() == combo()->view()) return 0;
        if (combo()->isEditable() && child->object() == combo()->lineEdit()) return 1;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QLineEdit* entry = combo()->isEditable() ? combo()->lineEdit() : nullptr;
        return entry && entry->rect().contains(entry->mapFromGlobal(QPoint(x, y))) ? child(1) : nullptr;
    }
    // An editable combo is read where its entry is: the entry hands its focus to the combo.
    QAccessibleInterface* focusChild() const override { return combo()->isEditable() ? child(1) : nullptr; }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    QString localizedActionDescription(const QString& action) const override {
        if (action == showMenuAction() || action == pressAction())
            return QComboBox::tr("Open the combo box selection popup");
        return {};
    }
    void doAction(const QString& action) override {
        if (action != showMenuAction() && action != pressAction()) return;
        if (combo()->view()->isVisible())
            combo()->hidePopup();
        else
            combo()->showPopup();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

QAccessibleInterface* accessibleOf(const QString&, QObject* object) {
    auto* w = qobject_cast<QWidget*>(object);
    if (!w) return nullptr;
    if (auto* combo = qobject_cast<QComboBox*>(w)) return new ComboAccessible(combo);
    const QVariant role = w->property(RoleProperty);
    if (!role.isValid()) return nullptr;
    switch (role.toInt()) {
    case QAccessible::Graphic:
        return new DecorationAccessible(w);
    case QAccessible::StaticText:
        if (auto* label = qobject_cast<QLabel*>(w)) return new ShownValueAccessible(label);
        return nullptr;
    default:
        return new QAccessibleWidget(w, QAccessible::Role(role.toInt()), w->windowTitle());
    }
}

} // namespace

void installAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(accessibleOf);
        return true;
    }();
    (void)installed;
}

QString spokenName(const QString& prompt) {
    QString text = QString(prompt).remove(QLatin1Char('&')).trimmed();
    if (text.endsWith(QLatin1Char(':'))) text.chop(1);
    return text.trimmed();
}

void markAsWindow(QWidget* widget) {
    widget->setProperty(RoleProperty, int(QAccessible::Window));
}

void markAsDecoration(QWidget* widget) {
    widget->setProperty(RoleProperty, int(QAccessible::Graphic));
}

void markAsShownValue(QLabel* label, const QString& name) {
    label->setProperty(RoleProperty, int(QAccessible::StaticText));
    label->setAccessibleName(name);
}

void textChanged(QLabel* label, const QString& before) {
    if (!QAccessible::isActive() || label->text() == before) return;
    QAccessibleTextUpdateEvent event(label, 0, before, label->text());
    QAccessible::updateAccessibility(&event);
}

} // namespace karvento

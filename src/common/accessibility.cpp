#include "common/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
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

// Qt names a combo box after what it shows on this platform; here it keeps its own name (its prompt's),
// and what it shows is its value. Without a name of its own it is named by its value, as before.
class ComboAccessible final : public ShownTextAccessible {
public:
    explicit ComboAccessible(QComboBox* combo)
        : ShownTextAccessible(combo, QAccessible::ComboBox) {}
    QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }
    QString shown() const override { return combo()->currentText(); }
    QString text(QAccessible::Text t) const override {
        const QString own = ShownTextAccessible::text(t);
        return t == QAccessible::Name && own.isEmpty() ? shown() : own;
    }
    QAccessible::State state() const override {
        QAccessible::State s = ShownTextAccessible::state();
        s.expandable = true;
        const QWidget* popup = QApplication::activePopupWidget();
        s.expanded = popup && popup->parentWidget() == combo();
        s.editable = combo()->isEditable();
        return s;
    }
    QStringList actionNames() const override {
        return ShownTextAccessible::actionNames() << showMenuAction();
    }
    void doAction(const QString& action) override {
        if (action == showMenuAction())
            combo()->showPopup();
        else
            ShownTextAccessible::doAction(action);
    }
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

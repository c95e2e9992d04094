#include "common/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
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

QAccessibleInterface* accessibleOf(const QString&, QObject* object) {
    auto* w = qobject_cast<QWidget*>(object);
    if (!w) return nullptr;
    const QVariant role = w->property(RoleProperty);
    if (!role.isValid()) return nullptr;
    if (role.toInt() == QAccessible::Graphic) return new DecorationAccessible(w);
    return new QAccessibleWidget(w, QAccessible::Role(role.toInt()), w->windowTitle());
}

} // namespace

void installAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(accessibleOf);
        return true;
    }();
    (void)installed;
}

void markAsWindow(QWidget* widget) {
    widget->setProperty(RoleProperty, int(QAccessible::Window));
}

void markAsDecoration(QWidget* widget) {
    widget->setProperty(RoleProperty, int(QAccessible::Graphic));
}

} // namespace karvento

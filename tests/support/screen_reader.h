#pragma once

// What a screen reader's user reaches from outside the program: a control found down the accessibility
// tree by its role and name, a combo's items by theirs, and a click where an item says it is on the screen.

#include <QAccessible>
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace karvento {

// The first interface down from `from` (itself included) with that role and, unless null, that name.
inline QAccessibleInterface* accessibleFound(QAccessibleInterface* from, QAccessible::Role role,
                                             const QString& name = {}, int depth = 0) {
    if (!from || depth > 40) return nullptr;
    if (from->role() == role && (name.isNull() || from->text(QAccessible::Name) == name)) return from;
    for (int i = 0; i < from->childCount(); ++i)
        if (QAccessibleInterface* found = accessibleFound(from->child(i), role, name, depth + 1))
            return found;
    return nullptr;
}

// The list a combo offers among its children; null without one.
inline QAccessibleInterface* comboList(QAccessibleInterface* combo) {
    for (int i = 0; combo && i < combo->childCount(); ++i)
        if (QAccessibleInterface* child = combo->child(i); child && child->role() == QAccessible::List)
            return child;
    return nullptr;
}

// The names of the list's items, in order.
inline QStringList itemNames(QAccessibleInterface* list) {
    QStringList names;
    for (int i = 0; list && i < list->childCount(); ++i)
        if (QAccessibleInterface* item = list->child(i); item && item->role() == QAccessible::ListItem)
            names << item->text(QAccessible::Name);
    return names;
}

// The pointer moved onto the middle of the item's place on the screen and clicked there, as a tool that
// drives the program from outside clicks what it found; false when nothing is there.
inline bool clickWhereItIs(QAccessibleInterface* item) {
    const QPoint global = item->rect().center();
    QWidget* under = QApplication::widgetAt(global);
    if (!under) return false;
    const QPointF local = under->mapFromGlobal(QPointF(global));
    for (QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, local, QPointF(global), button, held, Qt::NoModifier);
        QApplication::sendEvent(under, &event);
    }
    return true;
}

} // namespace karvento

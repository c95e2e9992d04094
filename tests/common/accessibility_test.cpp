// A combo box as a screen reader reads it: everything the toolkit's own combo interface offers, but for
// its name, which stays its own.
#include "common/accessibility.h"
#include "support/screen_reader.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace karvento {
namespace {

const QStringList Types{"PNG picture (*.png)", "JPEG picture (*.jpg)", "Bitmap picture (*.bmp)"};

// Everything a reader learns of a combo's interface but its name, the objects it leads to named by what
// they are to the combo.
QStringList described(QAccessibleInterface* i, QComboBox* combo) {
    const auto what = [combo](QAccessibleInterface* c) -> QString {
        if (!c) return "nothing";
        if (c->object() && c->object() == combo->view()) return "the list";
        if (c->object() && c->object() == combo->lineEdit()) return "the entry";
        return "something else";
    };
    QStringList d{QStringLiteral("role %1").arg(i->role()), "value " + i->text(QAccessible::Value),
                  "description " + i->text(QAccessible::Description),
                  "accelerator " + i->text(QAccessible::Accelerator), "focus child " + what(i->focusChild())};
    const QAccessible::State state = i->state();
    d << QStringLiteral("expandable %1 expanded %2 focusable %3 disabled %4")
             .arg(state.expandable)
             .arg(state.expanded)
             .arg(state.focusable)
             .arg(state.disabled);
    for (int n = 0; n < i->childCount(); ++n) {
        QAccessibleInterface* child = i->child(n);
        d << QStringLiteral("child %1: %2, found at %3, its parent %4")
                 .arg(n)
                 .arg(what(child))
                 .arg(child ? i->indexOfChild(child) : -2)
                 .arg(child && child->parent() == i ? "the combo" : "another");
        if (child && child->role() == QAccessible::List) d << "items " + itemNames(child).join('|');
    }
    d << "child past the last: " + what(i->child(i->childCount()));
    QAccessibleActionInterface* actions = i->actionInterface();
    for (const QString& action : actions ? actions->actionNames() : QStringList{"<no actions>"})
        d << "action " + action + ": " + actions->localizedActionDescription(action) + " keys " +
                 actions->keyBindingsForAction(action).join('|');
    return d;
}

// The toolkit's own interface of one combo, asked before the program's are installed, and the program's of
// its twin: the same children (the list with its items, an editable combo's entry), actions, value and
// state, open and shut; only the name differs, the program's keeping the combo's own.
TEST(ComboAccessibility, OffersAllTheToolkitsOwnComboOffersButKeepsItsName) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    const auto newCombo = [layout](bool editable) {
        auto* combo = new QComboBox;
        combo->setEditable(editable);
        combo->addItems(Types);
        combo->setCurrentIndex(1);
        combo->setAccessibleName("Files of type");
        combo->setToolTip("The picture's type");
        layout->addWidget(combo);
        combo->show();
        return combo;
    };
    QComboBox* combos[2][2]; // [editable][the toolkit's, the program's]
    // A widget's interface is made as it is shown: the program's twins are made once the program's
    // interfaces are installed.
    window.show();
    for (int editable = 0; editable < 2; ++editable)
        combos[editable][0] = newCombo(editable);
    QAccessibleInterface* theirs[2] = {QAccessible::queryAccessibleInterface(combos[0][0]),
                                       QAccessible::queryAccessibleInterface(combos[1][0])};
    if (theirs[0]->text(QAccessible::Name) != Types[1])
        GTEST_SKIP() << "the program's interfaces were installed by a test before this one in this process";
    installAccessibility();
    for (int editable = 0; editable < 2; ++editable)
        combos[editable][1] = newCombo(editable);

    for (int editable = 0; editable < 2; ++editable) {
        SCOPED_TRACE(editable ? "editable" : "a list only");
        QComboBox* toolkits = combos[editable][0];
        QComboBox* programs = combos[editable][1];
        QAccessibleInterface* ours = QAccessible::queryAccessibleInterface(programs);
        ASSERT_NE(ours, theirs[editable]);
        EXPECT_EQ(described(ours, programs), described(theirs[editable], toolkits));
        EXPECT_EQ(theirs[editable]->text(QAccessible::Name), Types[1])
            << "the toolkit's names it by its text";
        EXPECT_EQ(ours->text(QAccessible::Name), "Files of type");

        for (const QString& action :
             {QAccessibleActionInterface::showMenuAction(), QAccessibleActionInterface::pressAction()}) {
            SCOPED_TRACE(action.toStdString());
            theirs[editable]->actionInterface()->doAction(action);
            ASSERT_TRUE(toolkits->view()->isVisible());
            const QStringList open = described(theirs[editable], toolkits);
            theirs[editable]->actionInterface()->doAction(action);
            ASSERT_FALSE(toolkits->view()->isVisible());

            ours->actionInterface()->doAction(action);
            EXPECT_TRUE(programs->view()->isVisible()) << "the action opens the list";
            EXPECT_EQ(described(ours, programs), open);
            ours->actionInterface()->doAction(action);
            EXPECT_FALSE(programs->view()->isVisible()) << "and shuts it again";
        }
    }
}

// A point on an editable combo's entry finds the entry; elsewhere, and on a combo that only lists, nothing.
TEST(ComboAccessibility, APointOnTheEntryFindsTheEntry) {
    installAccessibility();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* editable = new QComboBox;
    editable->setEditable(true);
    auto* listOnly = new QComboBox;
    for (QComboBox* combo : {editable, listOnly}) {
        combo->addItems(Types);
        layout->addWidget(combo);
    }
    window.show();
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(editable);
    const QPoint onEntry = editable->lineEdit()->mapToGlobal(editable->lineEdit()->rect().center());
    ASSERT_NE(i->childAt(onEntry.x(), onEntry.y()), nullptr);
    EXPECT_EQ(i->childAt(onEntry.x(), onEntry.y())->object(), editable->lineEdit());
    const QPoint below = editable->mapToGlobal(QPoint(2, editable->height() + 20));
    EXPECT_EQ(i->childAt(below.x(), below.y()), nullptr);
    const QPoint onList = listOnly->mapToGlobal(listOnly->rect().center());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(listOnly)->childAt(onList.x(), onList.y()), nullptr);
}

} // namespace
} // namespace karvento

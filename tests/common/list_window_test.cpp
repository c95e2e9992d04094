/*
 * Tests list windows over UNIDADES. One is a ListWindow subclass that builds its controls by hand;
 * the other is a DeclaredList whose button row is declared. Each test installs thread sessions on
 * the folder, runs the window's Run inside s.start and pumps so the window shows. It then checks
 * the window through its widgets and clicks &Close so Run returns. installThreadSessions() is
 * called again with no folder at the end.
 */
#include "common/browse_class.h"
#include "common/list_window.h"
#include "window_test_support.h"

#include <QPushButton>

namespace karvento {
namespace {

using demo::windowTitled;

// Builds one tab, one order by KEYCLAVE and one column in buildControls; `brw` keeps the browse
// alive as long as the window.
class VehicleCodes final : public ListWindow {
public:
    VehicleCodes()
        : ListWindow(WindowSettings::list("TestListWindow", "Test list window"), session().Relate.UNIDADES) {}
    std::unique_ptr<BrowseClass> brw;

protected:
    void buildControls() override {
        Session& t = session();
        const ListWindowControls controls = addListWindowControls(*this, {{250, 200}, {"By code"}, {}});
        BrowseSettings s;
        controls.applyTo(s);
        s.orders = {BrowseOrder::by(t.UNI.KEYCLAVE)};
        s.columns = {BrowseColumn::of("Code", "@s10", t.UNI.CLAVE)};
        brw = std::make_unique<BrowseClass>(*this, t.Access.UNIDADES, std::move(s));
    }
};

TEST_F(WindowTest, AListWindowHoldsItsTableOpenWhileItIsOpen) {
    installThreadSessions(dir.path().toStdString());
    // Captures the body's own session so the test can see from outside that UNIDADES is open while
    // Run lasts.
    Session* thread = nullptr;
    bool closedAfter = false;
    s.start([&] {
        thread = &session();
        VehicleCodes window;
        window.Run();
        // Read only after Run has returned, that is, after the Close click further down.
        closedAfter = !session().Access.UNIDADES.isOpen();
    });
    pump();
    QWidget* list = windowTitled("Test list window");
    ASSERT_TRUE(list && thread);
    EXPECT_TRUE(thread->Access.UNIDADES.isOpen());
    for (QPushButton* b : list->findChildren<QPushButton*>())
        if (b->text() == "&Close") b->click();
    pump();
    EXPECT_EQ(windowTitled("Test list window"), nullptr);
    EXPECT_TRUE(closedAfter);
    installThreadSessions();
}

// Buttons in the row over the sheet's foot, in the order the list states: their numbers (the design order)
// and their places left to right follow it; what the row leaves out stands at the window's foot.
TEST_F(WindowTest, AListStatesTheButtonsOfItsRowAndTheirOrder) {
    installThreadSessions(dir.path().toStdString());
    ListWindowControls controls;
    std::vector<QRect> places;
    s.start([&] {
        Session& t = session();
        // In afterOpen, Rowed copies listControls() and each button's geometry into the test's
        // variables; `out` and `places` must be set before Run.
        class Rowed final : public DeclaredList {
        public:
            using DeclaredList::DeclaredList;
            ListWindowControls* out = nullptr;
            std::vector<QRect>* places = nullptr;

        protected:
            void afterOpen() override {
                *out = listControls();
                // The five row buttons come first and Close last, so places[0..4] is the row and
                // places[5] is Close.
                for (int number : {out->select, out->view, out->insert, out->change, out->remove, out->close})
                    places->push_back(widget(number)->geometry());
            }
        };
        ListDeclaration list{WindowSettings::list("TestRowedList", "Test rowed list"), &t.Relate.UNIDADES};
        list.layout = {.design = {277, 198},
                       .tabs = {"By code"},
                       .view = true,
                       .viewText = "&Ver",
                       .row = {ListButton::Select, ListButton::View, ListButton::Insert, ListButton::Change,
                               ListButton::Delete}};
        list.browse.orders = {BrowseOrder::by(t.UNI.KEYCLAVE)};
        list.browse.columns = {BrowseColumn::of("Code", "@s10", t.UNI.CLAVE)};
        Rowed window(std::move(list));
        window.out = &controls;
        window.places = &places;
        window.Run();
    });
    pump();
    QWidget* list = windowTitled("Test rowed list");
    ASSERT_NE(list, nullptr);
    // Numbers follow the declared row: list 1, then Select through Delete as 2 to 6, then the
    // sheet as 7; Close comes after the last tab.
    EXPECT_EQ(controls.list, 1);
    EXPECT_EQ(
        (std::vector<int>{controls.select, controls.view, controls.insert, controls.change, controls.remove}),
        (std::vector<int>{2, 3, 4, 5, 6}));
    EXPECT_EQ(controls.sheet, 7);
    EXPECT_GT(controls.close, controls.tabs.back());
    ASSERT_EQ(places.size(), 6u);
    // Each row button starts to the right of the previous one's right edge and shares the first
    // one's top.
    for (std::size_t i = 1; i < 5; ++i) {
        EXPECT_GT(places[i].x(), places[i - 1].right()) << i;
        EXPECT_EQ(places[i].y(), places[0].y()) << i;
    }
    EXPECT_GT(places[5].y(), places[0].y()) << "Close at the window's foot";
    QPushButton* view = list->findChild<QPushButton*>("?View");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->text(), "&Ver");
    // The table is empty, so View is off and its tip gives the reason.
    EXPECT_FALSE(view->isEnabled());
    EXPECT_EQ(view->toolTip(), "The list is empty.") << "no tip of its own; off, it says why";
    EXPECT_FALSE(view->icon().isNull()) << "every button carries an icon";
    // Select is hidden outside select mode; clicking Close ends Run.
    for (QPushButton* b : list->findChildren<QPushButton*>()) {
        if (b->text() == "&Select") {
            EXPECT_FALSE(b->isVisible()) << "hidden outside select mode";
        }
        if (b->text() == "&Close") b->click();
    }
    pump();
    installThreadSessions();
}

} // namespace
} // namespace karvento

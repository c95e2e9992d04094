#include "common/browse_class.h"
#include "common/list_window.h"
#include "window_test_support.h"

#include <QPushButton>

namespace karvento {
namespace {

using demo::windowTitled;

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
    Session* thread = nullptr;
    bool closedAfter = false;
    s.start([&] {
        thread = &session();
        VehicleCodes window;
        window.Run();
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

} // namespace
} // namespace karvento

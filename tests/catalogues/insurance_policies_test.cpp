/*
 * Checks the read-only list of vehicle insurance policies against a clock fixed on 20 May 2026.
 * For each vehicle it checks the insurer name, the expiry date and a days column computed as today
 * minus the expiry date, and it checks how the list reacts to editing keys and header clicks. The
 * fixture installs its FixedDay clock in SetUp and removes it in TearDown. addVehicle sets each
 * expiry as an offset from that same day, so moving fixed.day shifts every expected count by one.
 */
#include "catalogue_fixture.h"
#include "runtime/date.h"

namespace karvento {
namespace {

inline constexpr int PoliciesItem = -37;

struct FixedDay : Clock {
    // Starts on the day number of 20 May 2026; setClock receives its address, so changing day in
    // place moves today for the code under test.
    std::int32_t day = dayNumber(2026, 5, 20);
    std::int32_t today() const override { return day; }
};

class Policies : public CatalogueTest {
protected:
    const QString listTitle = "Insurance policies";
    FixedDay fixed;

    void SetUp() override {
        CatalogueTest::SetUp();
        data->Access.UNIDADES.Open();
        setClock(&fixed);
    }
    void TearDown() override {
        // The clock is removed before the base teardown because fixed is a member that is
        // destroyed with the test object and must not stay installed after it.
        setClock(nullptr);
        CatalogueTest::TearDown();
    }
    // A vehicle whose policy expires that many days from the fixed today (none: no expiry date).
    void addVehicle(const char* code, std::optional<int> daysAhead, const char* insurer = "") {
        // Cleared first because VENCE_SEGURO is only assigned when daysAhead is given; without
        // this, a vehicle with no expiry (V4) would keep the previous vehicle's date.
        data->UNI.clear();
        data->UNI.CLAVE = code;
        data->UNI.DESCRIPCION = std::string("Vehicle ") + code;
        data->UNI.MODELO = "2024";
        data->UNI.ASEGURADORA = insurer;
        // The expiry is a day number, so daysAhead -10 gives the day of 10 May 2026.
        if (daysAhead) data->UNI.VENCE_SEGURO = fixed.day + *daysAhead;
        ASSERT_EQ(data->Access.UNIDADES.Insert(), Level::Benign);
    }
    BrowseBox* openList() {
        pick(PoliciesItem);
        BrowseBox* b = list(listTitle);
        EXPECT_NE(b, nullptr);
        return b;
    }
    // Column indexes into the six headings checked below: 3 is the insurer name, 4 the expiry date
    // and 5 the days.
    static constexpr int Insurer = 3, Expires = 4, Days = 5;
};

TEST_F(Policies, DaysToExpireAgainstToday) {
    addInsurer("A1", "Atlas");
    // The days column reads today minus expiry: -10 shows 10 and 10 shows -10. The wide offsets
    // (-20000 shows 20000) check that large counts are not truncated. X9 has no insurer record, so
    // V2's insurer name is blank.
    addVehicle("V1", -10, "A1");
    addVehicle("V2", 0, "X9");
    addVehicle("V3", 10);
    addVehicle("V4", std::nullopt, "A1");
    addVehicle("V5", -1500);
    addVehicle("V6", -20000);
    addVehicle("V7", 2000);
    BrowseBox* b = openList();
    const std::vector<QString> headings{"Code",        "Vehicle",       "Year", "Insurance company",
                                        "Expire date", "Days to expire"};
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(b->heading(c), headings[c]);
    EXPECT_EQ(column(b), (std::vector<QString>{"V1", "V2", "V3", "V4", "V5", "V6", "V7"}))
        << "every vehicle, with a policy or not";
    EXPECT_EQ(column(b, Days), (std::vector<QString>{"10", "0", "-10", "", "1500", "20000", "-2000"}))
        << "a blank expiry shows nothing, and no value is cut";
    EXPECT_EQ(column(b, Insurer), (std::vector<QString>{"Atlas", "", "", "Atlas", "", "", ""}));
    // 20 May 2026 minus 10 days is 10 May, shown as day/month/year.
    EXPECT_EQ(column(b, Expires)[0], "10/05/2026");
    const auto alignment =
        b->table()->model()->index(0, Days).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
    EXPECT_TRUE(alignment & Qt::AlignRight);

    fixed.day += 1; // midnight passes
    EXPECT_EQ(column(b, Days)[0], "10") << "the page read before stays";
    pick(PoliciesItem); // a second start brings the list forward and reads it again
    EXPECT_EQ(windowsTitled(listTitle), 1);
    // Each count grows by one against the new day; for example, V7's -2000 becomes -1999, while V4
    // stays blank.
    EXPECT_EQ(column(b, Days), (std::vector<QString>{"11", "1", "-9", "", "1501", "20001", "-1999"}));
}

TEST_F(Policies, ReadOnlyWithItsOwnOrderAndHeaderSorting) {
    addVehicle("V1", 5);
    addVehicle("V2", -5);
    addVehicle("V3", std::nullopt);
    BrowseBox* b = openList();
    // None of the editing or selecting buttons exist on this list; only Close does.
    for (const char* text : {"&Insert", "&Change", "&Delete", "&Select", "&View"})
        EXPECT_EQ(button(listTitle, text), nullptr) << text;
    ASSERT_NE(button(listTitle, "&Close"), nullptr);
    EXPECT_EQ(window(listTitle)->findChild<QTabWidget*>()->tabText(0), "By code");
    focus(b->table());
    // These keys, then Ctrl+Return, go to the focused table; none may open a form or add or remove
    // a row.
    for (int k : {int(Qt::Key_Insert), int(Qt::Key_Delete)})
        key(k);
    key(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(window("New record"), nullptr);
    EXPECT_EQ(window("Change record"), nullptr);
    EXPECT_EQ(column(b).size(), 3u);

    // The first click sorts ascending and marks the heading with [+]. V3's blank days value goes
    // after the numbers, and a second click reverses the whole order.
    clickHeader(b, Days);
    EXPECT_EQ(b->heading(Days), "Days to expire[+]");
    EXPECT_EQ(column(b, Days), (std::vector<QString>{"-5", "5", ""})) << "by the days, the blank last";
    clickHeader(b, Days);
    EXPECT_EQ(column(b, Days), (std::vector<QString>{"", "5", "-5"}));
    QHeaderView* h = b->table()->horizontalHeader();
    // A Shift-modified release on the first section is sent straight to the header viewport; it
    // clears the marker and returns the rows to the list's own order.
    const QPoint at(h->sectionViewportPosition(0) + 5, h->height() / 2);
    QMouseEvent shift(QEvent::MouseButtonRelease, at, h->viewport()->mapToGlobal(at), Qt::LeftButton,
                      Qt::NoButton, Qt::ShiftModifier);
    QApplication::sendEvent(h->viewport(), &shift);
    dispatchPending();
    EXPECT_EQ(b->heading(Days), "Days to expire");
    EXPECT_EQ(column(b), (std::vector<QString>{"V1", "V2", "V3"})) << "the list's own order again";
}

} // namespace
} // namespace karvento

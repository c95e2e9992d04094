/*
 * Drives the services schedule list and form and the read-only services-due list, checking what
 * each shows and stores against a day the test sets. The Services fixture installs a SetToday
 * clock, opens the service, vehicle, CARGAS and repair tables, and stores two vehicles. addService
 * writes a service directly from a Service value, and services() reads every one back as
 * pipe-joined text. rows() and dueRows() read a list's first four columns after turning to a tab,
 * since that is when the due list reads its records. ServiceDates reuses the fixture to reach the
 * program's own calendar dialog.
 */
#include "catalogues/form_window_fixture.h"
#include "catalogues/vehicles.h"
#include "maintenance/services.h"
#include "platform/date_picker.h"
#include "runtime/date.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QSpinBox>
#include <map>

namespace karvento {
namespace {

// Identifiers passed to pick: schedule from menu and toolbar, due list from menu and toolbar, and
// the vehicle list from the menu.
constexpr int ScheduleItem = -20, ScheduleTool = -103, DueItem = -36, DueTool = -104, VehiclesItem = -2;

// Today as the test sets it.
struct SetToday : Clock {
    // Starts on 1 March 2007; tests assign day between reads, and today() answers whatever is set
    // at that call.
    std::int32_t day = dayNumber(2007, 3, 1);
    std::int32_t today() const override { return day; }
};

// Defaults let a test give only the leading fields: {"S1", "U2", "Afinacion"} leaves interval,
// last service, warning and both mileages at zero.
struct Service {
    const char* code;
    const char* vehicle = "U1";
    const char* description = "";
    int days = 0;             // the interval
    std::int32_t last = 0;    // the last service; 0 blank
    int warning = 0;          // days
    std::int64_t miles = 0;   // the mileage interval
    std::int64_t reading = 0; // the mileage at the last service
};

class Services : public FormWindowTest {
protected:
    const QString scheduleTitle = "Services schedule";
    const QString dueTitle = "Services to do";
    const QString newRecord = "New record";
    const QString changeRecord = "Change record";
    // Installed in SetUp and cleared in TearDown only after the base TearDown has run.
    SetToday clockNow;

    void SetUp() override {
        FormWindowTest::SetUp();
        setClock(&clockNow);
        // Tables the schedule, the due list and the vehicle lookups read; all must be open before
        // the vehicles are stored.
        openData({&data->Access.SERVICIOS, &data->Access.UNIDADES, &data->Access.CARGAS,
                  &data->Access.REPARACIONES});
        addVehicle("U1", "Camioneta Ford");
        addVehicle("U2", "Torton Dina");
    }
    void TearDown() override {
        FormWindowTest::TearDown();
        setClock(nullptr);
    }

    // ---- fixtures
    void addVehicle(const char* code, const char* description) {
        data->UNI.clear();
        data->UNI.CLAVE = code;
        data->UNI.DESCRIPCION = description;
        ASSERT_EQ(data->Access.UNIDADES.Insert(), Level::Benign);
    }
    void addService(const Service& s) {
        // Clearing first keeps the previous record's fields out; the last service is stored as a
        // day number, 0 for blank.
        data->SER.clear();
        data->SER.CLAVE = s.code;
        data->SER.UNIDAD = s.vehicle;
        data->SER.DESCRIPCION = s.description;
        data->SER.PERIODIIDAD = s.days;
        data->SER.ULTIMOSERVICIO = std::int64_t{s.last};
        data->SER.AVISAR = s.warning;
        data->SER.KILOMETRAJE = s.miles;
        data->SER.KILOMETROSSERVICIO = s.reading;
        ASSERT_EQ(data->Access.SERVICIOS.Insert(), Level::Benign);
    }
    void removeServices() {
        // Deletes every service by walking the code key, so each due-rule case starts with only
        // its own service.
        data->SER.clear();
        data->Access.SERVICIOS.Set(data->SER.KEYCLAVE);
        while (data->Access.SERVICIOS.Next() == Level::Benign)
            ASSERT_EQ(data->Access.SERVICIOS.DeleteRecord(), Level::Benign);
    }
    // Every service as stored: "code|vehicle|description|days|miles|last|reading|warning".
    std::vector<std::string> services() {
        std::vector<std::string> rows;
        // Walks services in code order; numbers print plainly and the last service prints as its
        // day number.
        data->SER.clear();
        data->Access.SERVICIOS.Set(data->SER.KEYCLAVE);
        while (data->Access.SERVICIOS.Next() == Level::Benign)
            rows.push_back(data->SER.CLAVE.text() + "|" + data->SER.UNIDAD.text() + "|" +
                           data->SER.DESCRIPCION.text() + "|" + data->SER.PERIODIIDAD.text() + "|" +
                           data->SER.KILOMETRAJE.text() + "|" + data->SER.ULTIMOSERVICIO.text() + "|" +
                           data->SER.KILOMETROSSERVICIO.text() + "|" + data->SER.AVISAR.text());
        return rows;
    }

    // ---- the windows
    BrowseBox* openSchedule() {
        pick(ScheduleItem);
        // Returns null for a missing list through EXPECT_NE, leaving callers to assert.
        BrowseBox* b = named<BrowseBox>(scheduleTitle, "?Browse");
        EXPECT_NE(b, nullptr);
        return b;
    }
    BrowseBox* openDue() {
        pick(DueItem);
        BrowseBox* b = named<BrowseBox>(dueTitle, "?Browse");
        EXPECT_NE(b, nullptr);
        return b;
    }
    // Each row of the services-due list on its current tab: "code|description|vehicle|next service".
    std::vector<std::string> rows(BrowseBox* b) const {
        std::vector<std::string> texts;
        // Cells are trimmed and joined with "|"; a list with no rows gives an empty vector, the
        // expected result for nothing due.
        for (int r = 0; r < b->rowCount(); ++r) {
            std::string row;
            for (int c = 0; c < 4; ++c)
                row += (c ? "|" : "") + b->cellText(r, c).trimmed().toStdString();
            texts.push_back(row);
        }
        return texts;
    }
    std::vector<std::string> dueRows(int tab) {
        // Turning to the tab first makes the list read its rows against today's clock; a missing
        // list gives "<no list>" so the comparison fails instead of dereferencing null.
        showTab(dueTitle, tab);
        BrowseBox* b = named<BrowseBox>(dueTitle, "?Browse");
        return b ? rows(b) : std::vector<std::string>{"<no list>"};
    }
};

TEST_F(Services, TheScheduleListsEveryServiceWithItsVehicle) {
    // S1's vehicle ZZ matches no vehicle and S3 has none, so both show a blank vehicle; rows come
    // in code order, not insert order.
    addService({"S2", "U2", "Afinacion"});
    addService({"S1", "ZZ", "Cambio de aceite"});
    addService({"S3", "", "Rotacion de llantas"});
    BrowseBox* b = openSchedule();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(window(scheduleTitle)->windowTitle(), "Services schedule");
    EXPECT_EQ((std::vector<QString>{b->heading(0), b->heading(1), b->heading(2)}),
              (std::vector<QString>{"Code", "Description", "Vehicle"}));
    EXPECT_EQ(column(b), (std::vector<QString>{"S1", "S2", "S3"}));
    EXPECT_EQ(column(b, 2), (std::vector<QString>{"", "Torton Dina", ""})) << "no vehicle has ZZ";
    EXPECT_EQ(window(scheduleTitle)->findChild<QTabWidget*>()->tabText(0), "By code");
    EXPECT_EQ(button(scheduleTitle, "&Select"), nullptr);
    for (const char* text : {"&Insert", "&Change", "&Delete", "&Close"})
        EXPECT_NE(button(scheduleTitle, text), nullptr) << text;
    // The list, not a button, takes the focus when the window opens.
    EXPECT_EQ(QApplication::focusWidget(), b->table()) << "the list has the focus";
    pick(ScheduleTool);
    EXPECT_EQ(windowsTitled(scheduleTitle), 1) << "one running instance, the toolbar's button too";
}

TEST_F(Services, ANewServiceLooksUpItsVehicleAndStoresEveryField) {
    BrowseBox* b = openSchedule();
    click(scheduleTitle, "&Insert");
    ASSERT_NE(window(newRecord), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), field(newRecord, "SER:CLAVE")) << "the code first";
    EXPECT_NE(named<QSpinBox>(newRecord, "SER:PERIODIIDAD"), nullptr);
    EXPECT_NE(named<QSpinBox>(newRecord, "SER:AVISAR"), nullptr);
    EXPECT_EQ(label(newRecord, "?SER:KILOMETRAJE:Prompt"), "days or each");
    EXPECT_EQ(label(newRecord, "?SER:KILOMETRAJE:Text"), "miles");
    EXPECT_EQ(label(newRecord, "?SER:AVISAR:Text"), "days before");
    EXPECT_EQ(named<QWidget>(newRecord, "SER:KILOMETRAJE")->y(),
              named<QWidget>(newRecord, "SER:PERIODIIDAD")->y())
        << "the interval reads as one sentence";

    typeIn(newRecord, "SER:CLAVE", "S1");
    // Typed in lower case, the vehicle finds Torton Dina and is stored as "u2"; the mileage shows
    // padded to eleven digits.
    typeIn(newRecord, "SER:UNIDAD", "u2");
    EXPECT_EQ(label(newRecord, "UNI:DESCRIPCION"), "Torton Dina");
    typeIn(newRecord, "SER:DESCRIPCION", "Afinacion");
    typeIn(newRecord, "SER:PERIODIIDAD", "90");
    typeIn(newRecord, "SER:KILOMETRAJE", "5000");
    EXPECT_EQ(text(newRecord, "SER:KILOMETRAJE"), "00000005000");
    typeIn(newRecord, "SER:ULTIMOSERVICIO", "01/03/2007");
    typeIn(newRecord, "SER:KILOMETROSSERVICIO", "12000");
    typeIn(newRecord, "SER:AVISAR", "7");
    click(newRecord, "&OK");
    EXPECT_EQ(window(newRecord), nullptr);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(services(), (std::vector<std::string>{"S1|u2|Afinacion|90|5000|" +
                                                    std::to_string(dayNumber(2007, 3, 1)) + "|12000|7"}));
    EXPECT_EQ(highlighted(b, 2), "Torton Dina");

    // A blank vehicle is saved without any lookup.
    click(scheduleTitle, "&Insert");
    // S2 is saved with its vehicle blank, so no lookup runs and the Vehicles list never opens.
    typeIn(newRecord, "SER:CLAVE", "S2");
    EXPECT_EQ(label(newRecord, "UNI:DESCRIPCION"), "");
    click(newRecord, "&OK");
    EXPECT_EQ(window(newRecord), nullptr);
    EXPECT_EQ(windowsTitled("Vehicles"), 0) << "no vehicle list";
    EXPECT_EQ(services().size(), 2u);
}

// A code of no vehicle offers the vehicle list; leaving it without a choice keeps the form on the entry.
TEST_F(Services, AVehicleOfNoRecordOffersTheVehicleListAndShowsNoDescription) {
    // S1 stored with vehicle ZZ shows no description. Typing U3, which also matches none, opens
    // the Vehicles list; closing it without a choice puts the focus back on the entry. Choosing
    // the first row through the lookup button fills only the vehicle, U1.
    addService({"S1", "ZZ", "Afinacion"});
    openSchedule();
    click(scheduleTitle, "&Change");
    ASSERT_NE(window(changeRecord), nullptr);
    EXPECT_EQ(text(changeRecord, "SER:UNIDAD"), "ZZ");
    EXPECT_EQ(label(changeRecord, "UNI:DESCRIPCION"), "") << "no vehicle has that code";

    typeIn(changeRecord, "SER:UNIDAD", "U3");
    ASSERT_EQ(windowsTitled("Vehicles"), 1) << "the vehicle list, to choose one";
    click("Vehicles", "&Close");
    EXPECT_EQ(windowsTitled("Vehicles"), 0);
    EXPECT_EQ(QApplication::focusWidget(), field(changeRecord, "SER:UNIDAD"));

    press(changeRecord, "?SER:UNIDAD:Lookup");
    ASSERT_EQ(windowsTitled("Vehicles"), 1);
    clickRow(named<BrowseBox>("Vehicles", "?Browse"), 0);
    click("Vehicles", "&Select");
    EXPECT_EQ(text(changeRecord, "SER:CLAVE"), "S1") << "the vehicle list gives the record back as it was";
    EXPECT_EQ(text(changeRecord, "SER:DESCRIPCION"), "Afinacion");
    EXPECT_EQ(text(changeRecord, "SER:UNIDAD"), "U1");
    EXPECT_EQ(label(changeRecord, "UNI:DESCRIPCION"), "Camioneta Ford");
    click(changeRecord, "&OK");
    EXPECT_EQ(window(changeRecord), nullptr);
    EXPECT_EQ(services(), std::vector<std::string>{"S1|U1|Afinacion|0|0|0|0|0"});
}

// A service's code can be changed, though not to another service's.
TEST_F(Services, ACodeChangedToAnotherServicesCodeIsRefused) {
    // Changing S2's code to "s1" clashes with S1, so the duplicate key box names SER:KeyClave and
    // the form keeps S2's data. S7 is accepted, and the list reorders to S1, S7.
    addService({"S1", "U1", "Afinacion"});
    addService({"S2", "U1", "Frenos"});
    BrowseBox* b = openSchedule();
    clickRow(b, 1);
    click(scheduleTitle, "&Change");
    ASSERT_NE(window(changeRecord), nullptr);
    EXPECT_TRUE(field(changeRecord, "SER:CLAVE")->isEnabled()) << "the code is editable on change";
    typeIn(changeRecord, "SER:CLAVE", "s1");
    click(changeRecord, "&OK");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(titles(), std::vector<std::string>{"Error Clave Duplicada"});
    EXPECT_NE(boxes.shown[0].text.find("SER:KeyClave"), std::string::npos) << boxes.shown[0].text;
    ASSERT_NE(window(changeRecord), nullptr) << "the form stays open on its data";
    EXPECT_EQ(text(changeRecord, "SER:DESCRIPCION"), "Frenos");

    typeIn(changeRecord, "SER:CLAVE", "S7");
    click(changeRecord, "&OK");
    EXPECT_EQ(window(changeRecord), nullptr);
    EXPECT_EQ(column(b), (std::vector<QString>{"S1", "S7"}));
    EXPECT_EQ(services(), (std::vector<std::string>{"S1|U1|Afinacion|0|0|0|0|0", "S7|U1|Frenos|0|0|0|0|0"}));

    clickRow(b, 1);
    // The queued Yes answers the delete confirmation, which is asked from the list with no form
    // opened.
    boxes.answers = {ButtonYes};
    click(scheduleTitle, "&Delete");
    EXPECT_EQ(window("Delete record"), nullptr) << "delete asks and never opens the form";
    EXPECT_EQ(services().size(), 1u);
}

// The due rule and the next-service date, each case with today fixed: a service is due once last service +
// interval <= today + warning days.
TEST_F(Services, TheDueRuleAndTheNextServiceDateAgainstAFixedToday) {
    // Worked numbers: 1 March + 30 days = 31 March; with a warning of 5 it is due once 31 March <=
    // today + 5, from 26 March on. A blank last service is day 0, so the next date is the interval
    // as a day number: 30 days shows 27/01/1801, 4 days 1/01/1801, 3 days or none a blank date,
    // and all are due.
    const std::int32_t march1 = dayNumber(2007, 3, 1);
    const struct {
        const char* what;
        int days, warning;
        std::int32_t last, today;
        bool due;
        const char* next;
    } cases[] = {
        {"warning 5, the day before the warning", 30, 5, march1, dayNumber(2007, 3, 25), false, "31/03/2007"},
        {"warning 5, its first day", 30, 5, march1, dayNumber(2007, 3, 26), true, "31/03/2007"},
        {"warning 5, on the next-service date", 30, 5, march1, dayNumber(2007, 3, 31), true, "31/03/2007"},
        {"warning 5, overdue", 30, 5, march1, dayNumber(2008, 1, 15), true, "31/03/2007"},
        {"warning 0, the day before", 30, 0, march1, dayNumber(2007, 3, 30), false, "31/03/2007"},
        {"warning 0, on the date", 30, 0, march1, dayNumber(2007, 3, 31), true, "31/03/2007"},
        {"interval 0, before the warning", 0, 5, march1, dayNumber(2007, 2, 23), false, "1/03/2007"},
        {"interval 0, warning days before", 0, 5, march1, dayNumber(2007, 2, 24), true, "1/03/2007"},
        {"blank last service", 30, 0, 0, march1, true, "27/01/1801"},
        {"blank last service, longest interval", 999, 0, 0, march1, true, "23/09/1803"},
        {"blank last service, 4 days", 4, 0, 0, march1, true, "1/01/1801"},
        {"blank last service, 3 days", 3, 0, 0, march1, true, ""},
        {"blank last service, no interval", 0, 0, 0, march1, true, ""},
    };
    // Each case starts clean and closes the list at the end, so the next case reads with its own
    // today; the first tab lists only due services, the second every one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        removeServices();
        addService({"S1", "U1", "Afinacion", c.days, c.last, c.warning});
        clockNow.day = c.today;
        openDue();
        const std::string row = std::string("S1|Afinacion|Camioneta Ford|") + c.next;
        EXPECT_EQ(dueRows(0), c.due ? std::vector<std::string>{row} : std::vector<std::string>{});
        EXPECT_EQ(dueRows(1), std::vector<std::string>{row}) << "every service by vehicle";
        click(dueTitle, "&Close");
        ASSERT_EQ(window(dueTitle), nullptr);
    }
}

TEST_F(Services, TheDueListIsReadOnlyWithTwoTabs) {
    // Against 1 March: S2 is due on 31 January, S3 on 11 February, both due; S1's 1/01/2008 is
    // not, and it appears only on the second tab, which orders by vehicle: U1, U2, ZZ.
    addService({"S2", "U2", "Afinacion", 30, dayNumber(2007, 1, 1)});
    addService({"S1", "U1", "Frenos", 365, dayNumber(2007, 1, 1)});
    addService({"S3", "ZZ", "Llantas", 10, dayNumber(2007, 2, 1)});
    BrowseBox* b = openDue();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(window(dueTitle)->windowTitle(), "Services to do");
    EXPECT_EQ((std::vector<QString>{b->heading(0), b->heading(1), b->heading(2), b->heading(3)}),
              (std::vector<QString>{"Code", "Description", "Vehicle", "Next service"}));
    auto* tabs = window(dueTitle)->findChild<QTabWidget*>();
    EXPECT_EQ((std::vector<QString>{tabs->tabText(0), tabs->tabText(1)}),
              (std::vector<QString>{"By code", "By vehicle"}));
    for (const char* text : {"&Insert", "&Change", "&Delete", "&Select", "&View"})
        EXPECT_EQ(button(dueTitle, text), nullptr) << text;
    EXPECT_NE(button(dueTitle, "&Close"), nullptr);
    EXPECT_EQ(dueRows(0),
              (std::vector<std::string>{"S2|Afinacion|Torton Dina|31/01/2007", "S3|Llantas||11/02/2007"}));
    EXPECT_EQ(dueRows(1),
              (std::vector<std::string>{"S1|Frenos|Camioneta Ford|1/01/2008",
                                        "S2|Afinacion|Torton Dina|31/01/2007", "S3|Llantas||11/02/2007"}))
        << "by vehicle code, due or not";
    // Neither the Insert key nor a header click does anything on this list.
    focus(b->table());
    key(Qt::Key_Insert);
    EXPECT_EQ(window(newRecord), nullptr) << "no form";
    clickHeader(b, 1);
    EXPECT_EQ(b->heading(1), "Description") << "no header sorting";
    pick(DueTool);
    EXPECT_EQ(windowsTitled(dueTitle), 1) << "one running instance, the toolbar's button too";
}

// Today is read at every read of the list: a list left open takes a new day when it next reads its rows.
TEST_F(Services, TheDueListTakesANewDayOnItsNextRead) {
    // Next service 31 March with 5 days' warning: on 25 March nothing is due, on 26 March S1 is.
    // Picking the list again brings the open window forward and rereads it; setting the clock back
    // to 20 March empties it again once a tab is turned to.
    addService({"S1", "U1", "Afinacion", 30, dayNumber(2007, 3, 1), 5});
    clockNow.day = dayNumber(2007, 3, 25);
    openDue();
    EXPECT_TRUE(dueRows(0).empty());
    clockNow.day = dayNumber(2007, 3, 26); // past midnight
    pick(DueItem);                         // a second start brings it forward and reads it again
    EXPECT_EQ(windowsTitled(dueTitle), 1);
    EXPECT_EQ(dueRows(0), std::vector<std::string>{"S1|Afinacion|Camioneta Ford|31/03/2007"});

    clockNow.day = dayNumber(2007, 3, 20); // the clock set back
    dueRows(1);
    EXPECT_TRUE(dueRows(0).empty()) << "turning to the tab reads it again";
}

// Only dates decide: the mileage interval and the mileage at the last service never change what is due,
// not even once the form changes them.
TEST_F(Services, TheMileageNeverChangesWhatIsDue) {
    // Today is 31 March: a 30-day interval from 1 March falls due today, 31 days falls on 1 April
    // and is not due, whatever the mileage figures are. The schedule then changes S3's mileage,
    // and the due list, picked again, must still show S1, S2 and S5.
    clockNow.day = dayNumber(2007, 3, 31);
    const std::int32_t march1 = dayNumber(2007, 3, 1);
    addService({"S1", "U1", "Due, no mileage", 30, march1, 0, 0, 0});
    addService({"S2", "U1", "Due, miles long past", 30, march1, 0, 1, 99999999999});
    addService({"S3", "U1", "Not due, miles long past", 31, march1, 0, 1, 99999999999});
    addService({"S4", "U1", "Not due, no mileage", 31, march1, 0, 0, 0});
    addService({"S5", "U1", "Due, miles far ahead", 30, march1, 0, 99999999999, 0});
    const std::vector<QString> due{"S1", "S2", "S5"};
    BrowseBox* b = openDue();
    EXPECT_EQ(column(b), due);

    openSchedule();
    clickRow(named<BrowseBox>(scheduleTitle, "?Browse"), 2);
    click(scheduleTitle, "&Change");
    typeIn(changeRecord, "SER:KILOMETRAJE", "1");
    typeIn(changeRecord, "SER:KILOMETROSSERVICIO", "0");
    click(changeRecord, "&OK");
    ASSERT_EQ(window(changeRecord), nullptr);
    pick(DueItem);
    EXPECT_EQ(column(b), due);
}

// The vehicle list's services tab shows the next-service date that the services-due list shows.
TEST_F(Services, TheVehicleListShowsTheSameNextServiceDates) {
    addService({"S1", "U1", "Monthly", 30, dayNumber(2007, 3, 1)});
    addService({"S2", "U1", "Never done", 30, 0});
    addService({"S3", "U1", "Never done, short", 2, 0});
    addService({"S4", "U1", "Every time", 0, dayNumber(2007, 1, 10)});
    addService({"S5", "U1", "Yearly, leap", 366, dayNumber(2007, 3, 1)});
    openDue();
    showTab(dueTitle, 1);
    // Next-service dates keyed by description from the due list's second tab, which holds all five
    // services; 366 days from 1 March 2007 falls on 1 March 2008 across February 29.
    std::map<QString, QString> due;
    BrowseBox* b = named<BrowseBox>(dueTitle, "?Browse");
    for (int r = 0; r < b->rowCount(); ++r)
        due[b->cellText(r, 1).trimmed()] = b->cellText(r, 3).trimmed();
    ASSERT_EQ(due.size(), 5u);
    EXPECT_EQ(due["Yearly, leap"], "1/03/2008");

    pick(VehiclesItem);
    showTab("Vehicles", 3);
    // The vehicle list's fourth tab holds its services, keyed by its first column and showing the
    // date in the sixth; both maps must match.
    BrowseBox* tab = named<BrowseBox>("Vehicles", "BRW4");
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(tab->heading(5), "Next service");
    std::map<QString, QString> shown;
    for (int r = 0; r < tab->rowCount(); ++r)
        shown[tab->cellText(r, 0).trimmed()] = tab->cellText(r, 5).trimmed();
    EXPECT_EQ(shown, due);
}

// The program's own calendar, opened by the magnifier beside the last service.
class ServiceDates : public Services {
protected:
    void SetUp() override {
        Services::SetUp();
        // With no date picker service, the magnifier opens the program's own dialog for calendar()
        // to find.
        setDatePickerService(nullptr);
    }
    static QDialog* calendar() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->findChild<QCalendarWidget*>())
                return d;
        return nullptr;
    }
    // Dereferences calendar() unchecked, so it is called only once the dialog is asserted open.
    static QCalendarWidget* days() { return calendar()->findChild<QCalendarWidget*>(); }
};

// Opened on a blank last service it starts on today; its close button stores the highlighted day; Cancel
// stores nothing.
TEST_F(ServiceDates, ThePickerOpensOnTodayForABlankLastServiceAndItsCloseButtonTakesTheDay) {
    // Today is set before the form opens; S1's last service is blank, so the calendar starts on 5
    // March. Its close button stores 14 February, a reopened calendar starts there, and Cancel
    // after choosing 9 May leaves it; OK stores 14 February as a day number.
    clockNow.day = dayNumber(2007, 3, 5);
    addService({"S1", "U1", "Afinacion", 30});
    openSchedule();
    click(scheduleTitle, "&Change");
    press(changeRecord, "?SER:ULTIMOSERVICIO:Calendar");
    ASSERT_NE(calendar(), nullptr);
    EXPECT_EQ(calendar()->windowTitle(), "Elija una fecha");
    EXPECT_EQ(days()->selectedDate(), QDate(2007, 3, 5));
    days()->setSelectedDate(QDate(2007, 2, 14));
    calendar()->close(); // its own close button
    dispatchPending();
    EXPECT_EQ(calendar(), nullptr);
    EXPECT_EQ(text(changeRecord, "SER:ULTIMOSERVICIO"), "14/02/2007");

    press(changeRecord, "?SER:ULTIMOSERVICIO:Calendar");
    ASSERT_NE(calendar(), nullptr);
    EXPECT_EQ(days()->selectedDate(), QDate(2007, 2, 14));
    days()->setSelectedDate(QDate(2007, 5, 9));
    calendar()->findChild<QPushButton*>(QStringLiteral("?Cancel"))->click();
    dispatchPending();
    EXPECT_EQ(text(changeRecord, "SER:ULTIMOSERVICIO"), "14/02/2007") << "cancelled: nothing stored";
    click(changeRecord, "&OK");
    EXPECT_EQ(window(changeRecord), nullptr);
    EXPECT_EQ(services(), std::vector<std::string>{"S1|U1|Afinacion|30|0|" +
                                                   std::to_string(dayNumber(2007, 2, 14)) + "|0|0"});
}

} // namespace
} // namespace karvento

#include "platform/ini_file.h"
#include "query_fixture.h"

#include <QMdiSubWindow>

namespace karvento::queries::testing {
namespace {

const QString ByVehicle = QStringLiteral("Travels by vehicle");
const QString ByDriver = QStringLiteral("Trips by driver");
const QString ByDestination = QStringLiteral("Travels by destinations");
const QString ByOrigin = QStringLiteral("Travels by origin");

class TripTotalsTest : public QueryTest {
protected:
    void SetUp() override {
        QueryTest::SetUp();
        addVehicle("V1", "Torton blanco");
        addVehicle("V2", "Pick up");
        addDriver("C1", "Mario");
        addDriver("C2", "Ana");
        GLO.FECHA1 = day(1, 3, 2012);
        GLO.FECHA2 = day(31, 3, 2012);
        // V1: on the first day, within, on the last day and ending after it, before the range.
        addTrip(
            {"T01", day(1, 3, 2012), day(2, 3, 2012), "Monterrey", "Saltillo", "V1", "C1", "0.10", "1.00"});
        addTrip(
            {"T02", day(10, 3, 2012), day(11, 3, 2012), "Saltillo", "Torreon", "V1", "C2", "0.20", "2.00"});
        addTrip({"T03", day(31, 3, 2012), day(4, 4, 2012), "Torreon", "Durango", "V1", "C1", "1.05", "3.50"});
        addTrip(
            {"T04", day(29, 2, 2012), day(2, 3, 2012), "Durango", "Monterrey", "V1", "C1", "99.00", "99.00"});
        addTrip(
            {"T05", day(5, 3, 2012), day(6, 3, 2012), "Monterrey", "Reynosa", "XX", "C2", "4.00", "5.00"});
    }
    BrowseBox* trips(const QString& title) const { return list(title, title == ByVehicle ? "BRW5" : "BRW8"); }
};

// The trips of the vehicle that started within the range, the bounds included and a trip ending after the
// last day too, but not one that started the day before; the totals are exact to the cent.
TEST_F(TripTotalsTest, ATripCountsByItsStartWithinTheRange) {
    ASSERT_NE(open(TripsByVehicle, ByVehicle), nullptr);
    EXPECT_EQ(column(trips(ByVehicle)), (std::vector<QString>{"T01", "T02", "T03"}));
    EXPECT_EQ(shows(ByVehicle, "LOC:TOTALGASTOS"), "1.35");
    EXPECT_EQ(shows(ByVehicle, "LOC:TOTALENTREGAS"), "6.50");
    EXPECT_EQ(column(trips(ByVehicle), 5)[0], "00000000350");

    select(list(ByVehicle, "BRW1"), 1);
    EXPECT_EQ(trips(ByVehicle)->rowCount(), 0) << "a vehicle without trips in the range";
    EXPECT_EQ(shows(ByVehicle, "LOC:TOTALGASTOS"), "0.00");
    EXPECT_EQ(shows(ByVehicle, "LOC:TOTALENTREGAS"), "0.00");
}

// A typed date applies at the next vehicle selected; a calendar, chosen or cancelled, reads the trips and
// the totals again; the start after the end empties them.
TEST_F(TripTotalsTest, TypedDatesApplyAtTheNextReading) {
    open(TripsByVehicle, ByVehicle);
    typeDate(ByVehicle, "GLO:FECHA1", "29/2/2012");
    EXPECT_EQ(shows(ByVehicle, "LOC:TOTALGASTOS"), "1.35") << "nothing read again yet";
    select(list(ByVehicle, "BRW1"), 1);
    select(list(ByVehicle, "BRW1"), 0);
    EXPECT_EQ(trips(ByVehicle)->rowCount(), 4);
    EXPECT_EQ(shows(ByVehicle, "LOC:TOTALGASTOS"), "100.35");

    dates.answers = {day(11, 3, 2012)};
    pressCalendar(ByVehicle, "GLO:FECHA2");
    EXPECT_EQ(dates.asked.back().day, day(31, 3, 2012));
    EXPECT_EQ(GLO.FECHA2, day(11, 3, 2012));
    EXPECT_EQ(shows(ByVehicle, "LOC:TOTALENTREGAS"), "102.00");

    typeDate(ByVehicle, "GLO:FECHA1", "12/3/2012");
    pressCalendar(ByVehicle, "GLO:FECHA1"); // cancelled
    EXPECT_EQ(GLO.FECHA1, day(12, 3, 2012));
    EXPECT_EQ(trips(ByVehicle)->rowCount(), 0);
    EXPECT_EQ(shows(ByVehicle, "LOC:TOTALGASTOS"), "0.00");
    EXPECT_EQ(shows(ByVehicle, "LOC:TOTALENTREGAS"), "0.00");
}

// Totals beyond what nine digits hold are held whole and shown whole.
TEST_F(TripTotalsTest, TotalsNeverOverflow) {
    for (const char* reference : {"B1", "B2", "B3"})
        addTrip({reference, day(15, 3, 2012), day(16, 3, 2012), "Monterrey", "Laredo", "V1", "C1",
                 "999999999.99", "-999999999.99"});
    open(TripsByVehicle, ByVehicle);
    EXPECT_EQ(shows(ByVehicle, "LOC:TOTALGASTOS"), "3,000,000,001.32");
    EXPECT_EQ(shows(ByVehicle, "LOC:TOTALENTREGAS"), "-2,999,999,993.47");
}

// A key typed on a trip list locates nothing, whatever its order; on the vehicle list it builds a search.
TEST_F(TripTotalsTest, AKeyTypedOnATripListLocatesNothing) {
    open(TripsByVehicle, ByVehicle);
    BrowseBox* list = trips(ByVehicle);
    select(list, 2);
    typeInto(list, "V");
    EXPECT_EQ(highlighted(list), "T03");
    typeInto(this->list(ByVehicle, "BRW1"), "v2");
    EXPECT_EQ(highlighted(this->list(ByVehicle, "BRW1")), "V2") << "the incremental locator";
    EXPECT_EQ(trips(ByVehicle)->rowCount(), 0);

    open(TripsByDriver, ByDriver);
    BrowseBox* byDriver = trips(ByDriver);
    clickHeader(byDriver, 2); // sorted by origin
    select(byDriver, 1);
    const QString before = highlighted(byDriver, 2);
    typeInto(byDriver, "M");
    EXPECT_EQ(highlighted(byDriver, 2), before);
}

// The driver's trips: "Vehicle:" follows the selected trip (empty for a code of no vehicle), and a header
// sort leaves the totals.
TEST_F(TripTotalsTest, TheDriversTripsShowTheirVehicleAndKeepTheirTotalsWhenSorted) {
    open(TripsByDriver, ByDriver);
    BrowseBox* drivers = list(ByDriver, "BRW1");
    ASSERT_NE(drivers, nullptr);
    EXPECT_EQ(highlighted(drivers), "C1");
    EXPECT_EQ(column(trips(ByDriver), 2), (std::vector<QString>{"Monterrey", "Torreon"}));
    EXPECT_EQ(shows(ByDriver, "UNI:DESCRIPCION"), "Torton blanco");
    EXPECT_EQ(shows(ByDriver, "LOC:TOTALGASTOS"), "1.15");
    select(drivers, 1);
    EXPECT_EQ(shows(ByDriver, "LOC:TOTALGASTOS"), "4.20");
    EXPECT_EQ(shows(ByDriver, "LOC:TOTALENTREGAS"), "7.00");
    clickHeader(trips(ByDriver), 5); // by expenses
    EXPECT_EQ(column(trips(ByDriver), 5), (std::vector<QString>{"0.20", "4.00"}));
    EXPECT_EQ(shows(ByDriver, "UNI:DESCRIPCION"), "Torton blanco");
    select(trips(ByDriver), 1);
    EXPECT_EQ(shows(ByDriver, "UNI:DESCRIPCION"), "") << "XX is no vehicle";
    EXPECT_EQ(shows(ByDriver, "LOC:TOTALGASTOS"), "4.20");
}

class TripsByCityTest : public QueryTest {
protected:
    const char* longName = "Heroica Ciudad de Juchitan de Zaragoza"; // 38 characters
    void SetUp() override {
        QueryTest::SetUp();
        addVehicle("V1", "Torton blanco");
        addDriver("C1", "Mario");
        for (const char* city : {"Saltillo", "Monterrey", "Matamoros", longName})
            addCity(city);
        addTrip({"T01", day(1, 3, 2012), day(2, 3, 2012), "Saltillo", "Monterrey", "V1", "C1", "10", "20"});
        addTrip({"T02", day(1, 3, 1999), day(2, 3, 1999), "Matamoros", "MONTERREY", "V9", "C9"});
        addTrip({"T03", day(1, 3, 2012), day(2, 3, 2012), "Monterrey", "Saltillo", "V1", "C1"});
        addTrip({"T04", day(5, 3, 2012), day(6, 3, 2012), "Monterrey", longName, "V1", "C1"});
        addTrip({"T05", day(5, 3, 2012), day(6, 3, 2012), "Monterrey", "", "V1", "C1"});
        addTrip({"", day(5, 3, 2012), day(6, 3, 2012), "Monterrey", "Monterrey", "V1", "C1"});
        addTrip({"", day(5, 3, 2012), day(6, 3, 2012), "Saltillo", "", "V1", "C1"});
    }
    QComboBox* city(const QString& title) const {
        return named<QComboBox>(title, title == ByDestination ? QStringLiteral("LOC:DESTINO")
                                                              : QStringLiteral("LOC:ORIGEN"));
    }
    void typeCity(const QString& title, const QString& text) {
        QComboBox* c = city(title);
        ASSERT_NE(c, nullptr);
        focus(c);
        c->lineEdit()->selectAll();
        key(Qt::Key_Delete);
        for (QChar ch : text)
            key(0, Qt::NoModifier, QString(ch));
    }
    std::vector<std::string> cities() {
        std::vector<std::string> names;
        data->Access.CIUDADES.buffer().clear();
        data->Access.CIUDADES.Set(data->CIU.KEYNOMBRE);
        while (data->Access.CIUDADES.Next() == Level::Benign)
            names.push_back(data->CIU.NOMBRE.text());
        return names;
    }
};

// At open the city is blank and the list holds the trips without a destination that have a trip number.
// Typing completes and lists the completed city's trips at once, of every date, the other end shown;
// leaving with "mon" chooses Monterrey, case ignored.
TEST_F(TripsByCityTest, TypingTheBeginningOfACityListsItsTrips) {
    ASSERT_NE(open(TripsByDestination, ByDestination), nullptr);
    BrowseBox* trips = list(ByDestination, "BRW1");
    ASSERT_NE(trips, nullptr);
    EXPECT_EQ(city(ByDestination)->currentText(), "");
    EXPECT_EQ(column(trips), (std::vector<QString>{"T05"}));

    typeCity(ByDestination, "m");
    EXPECT_EQ(city(ByDestination)->currentText(), "Matamoros");
    EXPECT_EQ(trips->rowCount(), 0) << "the list follows the completed city";
    typeCity(ByDestination, "mon");
    EXPECT_EQ(city(ByDestination)->currentText(), "Monterrey");
    EXPECT_EQ(column(trips), (std::vector<QString>{"T01", "T02"}));
    key(Qt::Key_Tab);
    EXPECT_EQ(city(ByDestination)->currentText(), "Monterrey");
    EXPECT_EQ(column(trips), (std::vector<QString>{"T01", "T02"}));
    EXPECT_EQ(column(trips, 3), (std::vector<QString>{"Saltillo", "Matamoros"})) << "where they came from";
    EXPECT_EQ(shows(ByDestination, "UNI:DESCRIPCION"), "Torton blanco");
    EXPECT_EQ(shows(ByDestination, "CHO:NOMBRE"), "Mario");
    EXPECT_EQ(shows(ByDestination, "VIA:TOTALENTREGAS"), "20.00");
    select(trips, 1);
    EXPECT_EQ(shows(ByDestination, "UNI:DESCRIPCION"), "") << "V9 is no vehicle";
    EXPECT_EQ(shows(ByDestination, "CHO:NOMBRE"), "");
}

// A text that begins no city is cleared with the city; the list goes back to the blank city and nothing is
// added to the cities.
TEST_F(TripsByCityTest, ATextThatBeginsNoCityIsClearedAndNotAdded) {
    open(TripsByDestination, ByDestination);
    const std::vector<std::string> before = cities();
    typeCity(ByDestination, "mon");
    key(Qt::Key_Tab);
    typeCity(ByDestination, "zzz");
    key(Qt::Key_Tab);
    EXPECT_EQ(city(ByDestination)->currentText(), "");
    EXPECT_TRUE(city(ByDestination)->hasFocus() || city(ByDestination)->lineEdit()->hasFocus());
    EXPECT_EQ(column(list(ByDestination, "BRW1")), (std::vector<QString>{"T05"}));
    EXPECT_EQ(cities(), before);
    EXPECT_TRUE(boxes.titles().empty());
}

// A city longer than a trip keeps shows whole and finds the trips that stored its first 30 characters.
TEST_F(TripsByCityTest, ALongCityShowsWholeAndFindsItsTrips) {
    open(TripsByDestination, ByDestination);
    typeCity(ByDestination, "heroica");
    key(Qt::Key_Tab);
    EXPECT_EQ(city(ByDestination)->currentText(), longName);
    EXPECT_EQ(column(list(ByDestination, "BRW1")), (std::vector<QString>{"T04"}));
}

// By origin: the trips that left the city, each with its destination.
TEST_F(TripsByCityTest, ByOriginListsTheTripsThatLeftTheCity) {
    open(TripsByOrigin, ByOrigin);
    EXPECT_EQ(list(ByOrigin, "BRW1")->rowCount(), 0) << "every trip numbered has an origin";
    typeCity(ByOrigin, "Mon");
    key(Qt::Key_Tab);
    EXPECT_EQ(column(list(ByOrigin, "BRW1")), (std::vector<QString>{"T03", "T04", "T05"}));
    EXPECT_EQ(column(list(ByOrigin, "BRW1"), 3),
              (std::vector<QString>{"Saltillo", "Heroica Ciudad de Juchitan de", ""}))
        << "a trip keeps 30 characters of a city";
}

// The window opens at its designed place and size every time, and keeps nothing in the INI file.
TEST_F(TripsByCityTest, OpensAtItsDesignedPlaceAndSizeEveryTime) {
    QWidget* first = open(TripsByDestination, ByDestination);
    ASSERT_NE(first, nullptr);
    const QRect designed = first->geometry();
    first->setGeometry(designed.adjusted(30, 20, 120, 90));
    click(ByDestination, "&Close");
    ASSERT_EQ(window(ByDestination), nullptr);
    QWidget* again = open(TripsByDestination, ByDestination);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->geometry(), designed);
    EXPECT_FALSE(INIMgr().fetch(QStringLiteral("ConsultaViajesDestino"), QStringLiteral("Width")));
}

} // namespace
} // namespace karvento::queries::testing

/*
 * Drives the repairs list, the repair form and its part-line form through the form-window fixture,
 * then compares what the tables hold against the figures the windows were given. The Repairs
 * fixture opens the repair, part-line, part, category, vehicle and workshop tables and stores two
 * vehicles, a workshop, two parts and a category before each test. addRepair writes a repair and
 * its lines directly into the data, so tests can start from stored records. repairs() and
 * partLines() read every record back as pipe-joined text, so one comparison checks a whole table.
 * RepairDates reuses all of this with a fixed today and the program's own calendar dialog.
 */
#include "catalogues/form_window_fixture.h"
#include "common/picture_spin_box.h"
#include "common/requests.h"
#include "maintenance/repairs.h"
#include "platform/date_picker.h"
#include "runtime/date.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QFont>
#include <QPlainTextEdit>

namespace karvento {
namespace {

// Identifiers passed to pick: the first opens the repairs list from the menu, the second from the
// toolbar, and both must reach the same window.
constexpr int RepairsItem = -19, RepairsTool = -102;

class Repairs : public FormWindowTest {
protected:
    // Window titles by which window(), label() and typeIn() find their target. A part-line form
    // opened by Insert is titled newRecord over either repair form, so after addLineRow closes it,
    // newRecord again names the new repair form.
    const QString listTitle = "Repairs";
    const QString newRecord = "New record";
    const QString changeRecord = "Change record";

    void SetUp() override {
        FormWindowTest::SetUp();
        // Every table the forms and lookups touch must be open before the seed inserts below run.
        openData({&data->Access.REPARACIONES, &data->Access.PIEZAS, &data->Access.REFACCIONES,
                  &data->Access.CATEGORIAREFACCION, &data->Access.UNIDADES, &data->Access.TALLERES});
        addVehicle("U1", "Camioneta Ford");
        addVehicle("U2", "Torton Dina");
        addWorkshop("T1", "Taller Diesel");
        addPart("P1", "Balatas");
        addPart("P2", "Filtro de aceite");
        addCategory("C1", "Frenos");
    }

    // ---- fixtures
    void addVehicle(const char* code, const char* description) {
        // Clearing first keeps fields of the previous record from carrying into this insert; each
        // add helper follows the same clear, set, insert order and expects Level::Benign.
        data->UNI.clear();
        data->UNI.CLAVE = code;
        data->UNI.DESCRIPCION = description;
        ASSERT_EQ(data->Access.UNIDADES.Insert(), Level::Benign);
    }
    void addWorkshop(const char* code, const char* name) {
        data->TAL.clear();
        data->TAL.CLAVE = code;
        data->TAL.NOMBRE = name;
        ASSERT_EQ(data->Access.TALLERES.Insert(), Level::Benign);
    }
    void addPart(const char* code, const char* description) {
        data->REF.clear();
        data->REF.CLAVE = code;
        data->REF.DESCRIPCION = description;
        ASSERT_EQ(data->Access.REFACCIONES.Insert(), Level::Benign);
    }
    void addCategory(const char* code, const char* description) {
        data->CAT.clear();
        data->CAT.CLAVE = code;
        data->CAT.CONCEPTO = description;
        ASSERT_EQ(data->Access.CATEGORIAREFACCION.Insert(), Level::Benign);
    }
    // A stored repair with lines (part, quantity, price) and its figures worked out; answers its number.
    std::int64_t addRepair(const char* vehicle, const char* percent,
                           const std::vector<std::tuple<const char*, const char*, const char*>>& lines) {
        // PrimeRecord readies the repair buffer before its fields are set; the number is only
        // known after Insert, which is why FOLIO is read back afterwards.
        EXPECT_EQ(data->Access.REPARACIONES.PrimeRecord(), Level::Benign);
        data->REP.UNIDAD = vehicle;
        // Every stored repair is dated 1 March 2007, the date later tests compare against as the
        // stored date.
        data->REP.FECHA = std::int64_t{dayNumber(2007, 3, 1)};
        data->REP.DESCRIPCION = "Servicio";
        data->REP.PORCENTAJE_IVA = *Decimal::parse(percent);
        EXPECT_EQ(data->Access.REPARACIONES.Insert(), Level::Benign);
        // Each line below is tied to the repair through this number.
        const std::int64_t folio = data->REP.FOLIO.toInt();
        for (const auto& [part, quantity, price] : lines) {
            data->PIE.clear();
            data->PIE.FOLIO = folio;
            data->PIE.PIEZA = part;
            data->PIE.CANTIDAD = *Decimal::parse(quantity);
            data->PIE.PRECIO = *Decimal::parse(price);
            // The amount is the unrounded product. Every call here passes whole quantities and
            // cent prices, so it already equals the rounded amount the line form would store.
            data->PIE.IMPORTE = data->PIE.CANTIDAD.decimal() * data->PIE.PRECIO.decimal();
            // Lines copy the repair's vehicle and date; several tests check that the form keeps
            // these two in step with the repair.
            data->PIE.UNIDAD = vehicle;
            data->PIE.FECHA = data->REP.FECHA;
            EXPECT_EQ(data->Access.PIEZAS.Insert(), Level::Benign);
        }
        return folio;
    }
    // Every repair as stored: "number|vehicle|subtotal|tax|total".
    std::vector<std::string> repairs() {
        std::vector<std::string> rows;
        // Clearing, then positioning on the number key, makes Next walk every repair in number
        // order until it stops answering Level::Benign. Decimal text drops trailing zeros, which
        // is why expected rows read "10.1" or "5".
        data->REP.clear();
        data->Access.REPARACIONES.Set(data->REP.KEYFOLIO);
        while (data->Access.REPARACIONES.Next() == Level::Benign)
            rows.push_back(data->REP.FOLIO.text() + "|" + data->REP.UNIDAD.text() + "|" +
                           data->REP.SUB_TOTAL.text() + "|" + data->REP.IVA.text() + "|" +
                           data->REP.TOTAL.text());
        return rows;
    }
    // Every part line as stored: "number|part|quantity|price|amount|vehicle|date".
    std::vector<std::string> partLines() {
        std::vector<std::string> rows;
        // Same walk over the part lines, ordered by repair number, so a repair's lines come
        // together.
        data->PIE.clear();
        data->Access.PIEZAS.Set(data->PIE.KEYFOLIO);
        while (data->Access.PIEZAS.Next() == Level::Benign)
            rows.push_back(data->PIE.FOLIO.text() + "|" + data->PIE.PIEZA.text() + "|" +
                           data->PIE.CANTIDAD.text() + "|" + data->PIE.PRECIO.text() + "|" +
                           data->PIE.IMPORTE.text() + "|" + data->PIE.UNIDAD.text() + "|" +
                           data->PIE.FECHA.text());
        return rows;
    }

    // ---- the windows
    BrowseBox* openList() {
        // The list is found by the browse named "?Browse" in the window titled listTitle.
        // EXPECT_NE lets a missing list come back as null for the caller to assert on.
        pick(RepairsItem);
        BrowseBox* b = named<BrowseBox>(listTitle, "?Browse");
        EXPECT_NE(b, nullptr);
        return b;
    }
    BrowseBox* lineList(const QString& form) const { return named<BrowseBox>(form, "BRW2"); }
    // A line typed into the part-line form that the repair form's Insert opens, and saved.
    void addLineRow(const QString& form, const QString& part, const QString& quantity, const QString& price) {
        // The first tab holds the line list, so it is shown before its Insert button
        // ("?Insert:BRW2") is pressed.
        showTab(form, 0);
        press(form, "?Insert:BRW2");
        const QString line = newRecord; // the part-line form, over the repair form
        // Checks the line form actually opened before typing; a failed ASSERT leaves only this
        // helper, and the caller goes on.
        ASSERT_NE(named<PictureSpinBox>(line, "PIE:CANTIDAD"), nullptr);
        typeIn(line, "PIE:PIEZA", part);
        typeIn(line, "PIE:CANTIDAD", quantity);
        typeIn(line, "PIE:PRECIO", price);
        // OK on the line form stores the line at once, before the repair itself is saved or
        // cancelled.
        click(line, "&OK");
    }
    // Reads the subtotal as displayed: two decimals with thousands separators, e.g. "88,500.00".
    QString subtotal(const QString& form) const { return label(form, "REP:SUB_TOTAL"); }
};

TEST_F(Repairs, TheListShowsEveryRepairByItsNumber) {
    // Repair 1 has one line of 2 x 10.00 at 16%, so its Amount is 20.00 + 3.20 = 23.20; repair 2
    // has no lines and no tax.
    addRepair("U2", "16.00", {{"P1", "2", "10.00"}});
    addRepair("U1", "0", {});
    BrowseBox* b = openList();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(window(listTitle)->windowTitle(), "Repairs");
    std::vector<QString> headings;
    for (int c = 0; c < 6; ++c)
        headings.push_back(b->heading(c));
    EXPECT_EQ(headings,
              (std::vector<QString>{"Bill", "Date", "Vehicle", "Repair shop", "Description", "Amount"}));
    EXPECT_EQ(column(b), (std::vector<QString>{"0000000001", "0000000002"}));
    // The list shows the day without a leading zero.
    EXPECT_EQ(b->cellText(0, 1).trimmed(), "1/03/2007");
    EXPECT_EQ(b->cellText(0, 5).trimmed(), "23.20");
    EXPECT_EQ(button(listTitle, "&Select"), nullptr) << "no Select button";
    EXPECT_EQ(window(listTitle)->findChild<QTabWidget*>()->tabText(0), "By bill");

    // Picking the toolbar entry while the list is open must bring that window forward rather than
    // open another.
    pick(RepairsTool);
    EXPECT_EQ(windowsTitled(listTitle), 1) << "one running instance, the toolbar's button too";
}

TEST_F(Repairs, ANewRepairIsNumberedItsLinesAddUpAndOkWorksOutTaxAndTotal) {
    // Trace for the new repair: 2.50 x 3.33 = 8.325, stored as 8.33; with 1.77 the subtotal is
    // 10.10; 15% of it is 1.515, rounded to 1.52; total 11.62.
    BrowseBox* b = openList();
    click(listTitle, "&Insert");
    ASSERT_NE(window(newRecord), nullptr);
    QWidget* form = window(newRecord);
    EXPECT_EQ(label(newRecord, "REP:FOLIO"), "0000000001") << "numbered before the form opens";
    // The repair exists in the table as soon as the form opens, so lines can be keyed to its
    // number.
    EXPECT_EQ(repairs().size(), 1u) << "and added at once";
    EXPECT_EQ(named<QLineEdit>(newRecord, "REP:FECHA")->font().family(), QFont("Arial").family());
    EXPECT_EQ(subtotal(newRecord), "0.00");

    typeIn(newRecord, "REP:FECHA", "01/03/2007");
    // Typed in lower case, the vehicle still finds its description, and it is stored as typed: the
    // stored row below reads "u1".
    typeIn(newRecord, "REP:UNIDAD", "u1");
    EXPECT_EQ(label(newRecord, "UNI:DESCRIPCION"), "Camioneta Ford");
    typeIn(newRecord, "REP:TALLER", "T1");
    EXPECT_EQ(label(newRecord, "TAL:NOMBRE"), "Taller Diesel");
    // The percentage is only read when OK works out tax and total.
    typeIn(newRecord, "REP:PORCENTAJE_IVA", "15");

    addLineRow(newRecord, "P1", "2.50", "3.33");
    ASSERT_EQ(window(newRecord), form) << "back on the repair form";
    EXPECT_EQ(column(lineList(newRecord)), (std::vector<QString>{"P1"}));
    EXPECT_EQ(lineList(newRecord)->cellText(0, 1).trimmed(), "Balatas");
    EXPECT_EQ(lineList(newRecord)->cellText(0, 4).trimmed(), "8.33") << "8.325 rounded half away from zero";
    EXPECT_EQ(subtotal(newRecord), "8.33");
    addLineRow(newRecord, "P2", "1", "1.77");
    EXPECT_EQ(subtotal(newRecord), "10.10");

    click(newRecord, "&OK");
    EXPECT_EQ(window(newRecord), nullptr);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(repairs(), std::vector<std::string>{"1|u1|10.1|1.52|11.62"});
    const std::string day = std::to_string(dayNumber(2007, 3, 1));
    // Both lines carry the form's vehicle "u1" and its date as day numbers.
    EXPECT_EQ(partLines(),
              (std::vector<std::string>{"1|P1|2.5|3.33|8.33|u1|" + day, "1|P2|1|1.77|1.77|u1|" + day}));
    EXPECT_EQ(highlighted(b, 5), "11.62") << "the list shows the total as Amount";
}

TEST_F(Repairs, CancellingANewRepairRemovesItAndItsLines) {
    // Repair 1 is stored first, so the new repair takes number 2 and its two lines make three in
    // the table. Cancel must remove repair 2 and both its lines while repair 1 keeps its 5.00 with
    // no tax.
    addRepair("U2", "0", {{"P2", "1", "5.00"}});
    openList();
    click(listTitle, "&Insert");
    addLineRow(newRecord, "P1", "1", "2.00");
    addLineRow(newRecord, "P1", "1", "3.00");
    EXPECT_EQ(partLines().size(), 3u) << "each line is stored as its form completes";
    click(newRecord, "&Cancel");
    EXPECT_EQ(window(newRecord), nullptr);
    EXPECT_TRUE(boxes.shown.empty()) << "closes without a question";
    EXPECT_EQ(repairs(), std::vector<std::string>{"1|U2|5|0|5"});
    EXPECT_EQ(partLines().size(), 1u);
    EXPECT_EQ(partLines()[0].substr(0, 5), "1|P2|");
}

// Lines stored while a repair is on its form keep the repair's stored figures right, whether the form is
// saved or cancelled.
TEST_F(Repairs, ALineAddedToAStoredRepairKeepsItsStoredTotalsRightWhenTheFormIsCancelled) {
    // Worked numbers: the stored 10.00 at 16% gives 11.60. A 2 x 5.00 line brings the subtotal to
    // 20.00, and on Cancel the stored record becomes 20, 3.2 and 23.2: 16% of 20, not the unsaved
    // 50%. Deleting that line brings the subtotal back to 10.00, and OK stores 10, 1.6 and 11.6,
    // with the delete confirmation the only box.
    addRepair("U1", "16.00", {{"P1", "1", "10.00"}});
    BrowseBox* b = openList();
    EXPECT_EQ(highlighted(b, 5), "11.60");
    click(listTitle, "&Change");
    ASSERT_NE(window(changeRecord), nullptr);
    EXPECT_EQ(subtotal(changeRecord), "10.00");
    typeIn(changeRecord, "REP:PORCENTAJE_IVA", "50"); // not saved: the stored percentage counts
    addLineRow(changeRecord, "P2", "2", "5.00");
    EXPECT_EQ(subtotal(changeRecord), "20.00");
    click(changeRecord, "&Cancel");
    EXPECT_EQ(window(changeRecord), nullptr);
    EXPECT_EQ(repairs(), std::vector<std::string>{"1|U1|20|3.2|23.2"});
    EXPECT_EQ(partLines().size(), 2u);
    EXPECT_EQ(highlighted(b, 5), "23.20") << "the list shows the amount the lines come to";

    click(listTitle, "&Change");
    BrowseBox* lines = lineList(changeRecord);
    ASSERT_EQ(lines->rowCount(), 2);
    // Row 1 is the P2 line added above.
    clickRow(lines, 1);
    press(changeRecord, "?Delete:BRW2");
    EXPECT_EQ(titles(), std::vector<std::string>{"Confirmar Borrado"});
    EXPECT_EQ(subtotal(changeRecord), "10.00");
    typeIn(changeRecord, "REP:DESCRIPCION", "Balatas nuevas");
    click(changeRecord, "&OK");
    EXPECT_EQ(window(changeRecord), nullptr);
    EXPECT_EQ(titles().size(), 1u) << "no clash with the figures its own lines wrote";
    EXPECT_EQ(repairs(), std::vector<std::string>{"1|U1|10|1.6|11.6"});
}

TEST_F(Repairs, SavingARepairWithAnotherDateOrVehicleUpdatesItsLines) {
    // Repair 2 is the second list row; only its lines take the new vehicle U2 and the 15 April
    // date on OK, while repair 1's line keeps U1 and 1 March.
    const std::int64_t other = addRepair("U1", "0", {{"P1", "1", "1.00"}});
    addRepair("U1", "0", {{"P1", "1", "2.00"}, {"P2", "1", "3.00"}});
    BrowseBox* b = openList();
    clickRow(b, 1);
    click(listTitle, "&Change");
    typeIn(changeRecord, "REP:UNIDAD", "U2");
    EXPECT_EQ(label(changeRecord, "UNI:DESCRIPCION"), "Torton Dina");
    typeIn(changeRecord, "REP:FECHA", "15/04/2007");
    click(changeRecord, "&OK");
    EXPECT_EQ(window(changeRecord), nullptr);
    const std::string march = std::to_string(dayNumber(2007, 3, 1)),
                      april = std::to_string(dayNumber(2007, 4, 15));
    EXPECT_EQ(partLines(), (std::vector<std::string>{std::to_string(other) + "|P1|1|1|1|U1|" + march,
                                                     "2|P1|1|2|2|U2|" + april, "2|P2|1|3|3|U2|" + april}));
}

TEST_F(Repairs, ALineTakesTheDateAndVehicleOnTheRepairFormWhenItOpens) {
    // Vehicle and date are changed on the form but not saved; the line form opened afterwards must
    // still write them onto the line it stores.
    addRepair("U1", "0", {{"P1", "1", "2.00"}});
    openList();
    click(listTitle, "&Change");
    typeIn(changeRecord, "REP:UNIDAD", "U2");
    typeIn(changeRecord, "REP:FECHA", "15/04/2007");
    focus(lineList(changeRecord)->table());
    // Ctrl+Return on the line list opens the current line for change; that form is titled
    // changeRecord too, so the typing below goes to it.
    key(Qt::Key_Return, Qt::ControlModifier); // change the line
    ASSERT_NE(window(changeRecord), nullptr);
    typeIn(changeRecord, "PIE:PRECIO", "2.50");
    EXPECT_EQ(label(changeRecord, "PIE:IMPORTE"), "2.50");
    click(changeRecord, "&OK");
    EXPECT_EQ(partLines(),
              std::vector<std::string>{"1|P1|1|2.5|2.5|U2|" + std::to_string(dayNumber(2007, 4, 15))});
    // The subtotal now reads the repair form again, showing the changed line.
    EXPECT_EQ(subtotal(changeRecord), "2.50");
}

// Repair 1 (vehicle U1, 1/03/2007) opened for change shows U2 and 2/04/2007 while a line is added and
// another changed: left without saving them, by Cancel or by an OK that stores nothing, the form gives the
// lines it wrote the repair's stored vehicle and date back, so the parts count under the repair's vehicle.
TEST_F(Repairs, ARepairLeftUnsavedGivesTheLinesItWroteItsStoredVehicleAndDate) {
    addRepair("U1", "0", {{"P1", "1", "2.00"}, {"P2", "1", "4.00"}});
    const std::string march = std::to_string(dayNumber(2007, 3, 1)),
                      april = std::to_string(dayNumber(2007, 4, 2));
    openList();
    click(listTitle, "&Change");
    typeIn(changeRecord, "REP:UNIDAD", "U2");
    typeIn(changeRecord, "REP:FECHA", "2/04/2007");
    addLineRow(changeRecord, "P2", "1", "3.00");
    focus(lineList(changeRecord)->table());
    key(Qt::Key_Home);
    key(Qt::Key_Return, Qt::ControlModifier); // change the first line
    typeIn(changeRecord, "PIE:PRECIO", "2.50");
    // This OK closes the changed line's form; the repair form stays open for the Cancel below.
    click(changeRecord, "&OK");
    EXPECT_EQ(partLines(), (std::vector<std::string>{"1|P1|1|2.5|2.5|U2|" + april, "1|P2|1|4|4|U1|" + march,
                                                     "1|P2|1|3|3|U2|" + april}));
    click(changeRecord, "&Cancel");
    EXPECT_EQ(window(changeRecord), nullptr);
    EXPECT_EQ(partLines(), (std::vector<std::string>{"1|P1|1|2.5|2.5|U1|" + march, "1|P2|1|4|4|U1|" + march,
                                                     "1|P2|1|3|3|U1|" + march}));
    EXPECT_EQ(repairs(), std::vector<std::string>{"1|U1|9.5|0|9.5"});

    // A line of no amount leaves the repair as it was read: OK stores nothing, and the line follows.
    click(listTitle, "&Change");
    // The vehicle is U2 only while the zero line is written, then set back to U1, so the stored
    // line must end with U1 and the stored date, and no box may appear.
    typeIn(changeRecord, "REP:UNIDAD", "U2");
    addLineRow(changeRecord, "P1", "0", "0");
    typeIn(changeRecord, "REP:UNIDAD", "U1");
    click(changeRecord, "&OK");
    EXPECT_EQ(window(changeRecord), nullptr);
    EXPECT_EQ(partLines().back(), "1|P1|0|0|0|U1|" + march);
    EXPECT_TRUE(titles().empty());
}

TEST_F(Repairs, DeletingARepairFromTheListDeletesItsLines) {
    addRepair("U1", "0", {{"P1", "1", "1.00"}, {"P2", "1", "2.00"}});
    addRepair("U2", "0", {{"P1", "1", "3.00"}});
    BrowseBox* b = openList();
    // The queued No answers the first confirmation, so both repairs remain; the second Delete has
    // no answer queued and goes ahead on repair 1, the highlighted first row, taking its two lines
    // with it.
    boxes.answers = {ButtonNo};
    click(listTitle, "&Delete");
    EXPECT_EQ(repairs().size(), 2u);
    click(listTitle, "&Delete");
    EXPECT_EQ(titles(), (std::vector<std::string>{"Confirmar Borrado", "Confirmar Borrado"}));
    EXPECT_EQ(window(changeRecord), nullptr);
    EXPECT_EQ(window("Delete record"), nullptr) << "no window opens";
    EXPECT_EQ(repairs(), std::vector<std::string>{"2|U2|3|0|3"});
    EXPECT_EQ(partLines().size(), 1u);
    EXPECT_EQ(column(b), std::vector<QString>{"0000000002"});
}

TEST_F(Repairs, APercentageAcceptedReadsTheLinesAgain) {
    // A line written directly to the table for the open repair is not shown until the percentage
    // is accepted; then the subtotal is 1.00 + 4.00 = 5.00 and the list has both rows.
    const std::int64_t folio = addRepair("U1", "0", {{"P1", "1", "1.00"}});
    openList();
    click(listTitle, "&Change");
    EXPECT_EQ(subtotal(changeRecord), "1.00");
    data->PIE.clear(); // another session's line
    data->PIE.FOLIO = folio;
    data->PIE.IMPORTE = *Decimal::parse("4.00");
    ASSERT_EQ(data->Access.PIEZAS.Insert(), Level::Benign);
    typeIn(changeRecord, "REP:PORCENTAJE_IVA", "10");
    EXPECT_EQ(subtotal(changeRecord), "5.00");
    EXPECT_EQ(lineList(changeRecord)->rowCount(), 2);
}

TEST_F(Repairs, AmountsBeyondTheirFieldsAreRefusedWithAMessage) {
    // The stored 86,000.00 line leaves room for less than 14,000.00 more under the repair's
    // 99,999.99 limit, which the third step below exceeds.
    addRepair("U1", "0", {{"P1", "1", "86000.00"}});
    openList();
    click(listTitle, "&Change");

    // A quantity the line can't hold.
    press(changeRecord, "?Insert:BRW2");
    typeIn(newRecord, "PIE:PIEZA", "P2");
    // 12345678 is more than the quantity field holds, so it is refused on the status line and the
    // field shows its previous 0.00.
    typeIn(newRecord, "PIE:CANTIDAD", "12345678");
    EXPECT_TRUE(hasFocus(named<QWidget>(newRecord, "PIE:CANTIDAD"))) << "refused: the focus stays";
    EXPECT_NE(statusLine().indexOf("too large"), -1) << statusLine().toStdString();
    EXPECT_EQ(named<PictureSpinBox>(newRecord, "PIE:CANTIDAD")->text().trimmed(), "0.00")
        << "shown as it was";

    // An amount the line can't hold.
    typeIn(newRecord, "PIE:CANTIDAD", "2500");
    // 2500 x 5000 = 12,500,000.00, past a line's 9,999,999.99, so the price goes back and the
    // amount stays 0.00 with no box.
    typeIn(newRecord, "PIE:PRECIO", "5000");
    EXPECT_NE(statusLine().indexOf("12,500,000.00"), -1) << statusLine().toStdString();
    EXPECT_NE(statusLine().indexOf("9,999,999.99"), -1) << statusLine().toStdString();
    EXPECT_TRUE(hasFocus(named<QWidget>(newRecord, "PIE:PRECIO")));
    EXPECT_EQ(text(newRecord, "PIE:PRECIO"), "0.00") << "the price goes back";
    EXPECT_EQ(label(newRecord, "PIE:IMPORTE"), "0.00");
    EXPECT_TRUE(titles().empty());

    // A line that takes the repair's total past what it holds.
    typeIn(newRecord, "PIE:PRECIO", "1000");
    EXPECT_EQ(label(newRecord, "PIE:IMPORTE"), "2500000.00") << "as wide as its picture";
    click(newRecord, "&OK");
    ASSERT_EQ(titles(), std::vector<std::string>{"Amount too large"});
    EXPECT_NE(boxes.shown[0].text.find("99,999.99"), std::string::npos) << boxes.shown[0].text;
    ASSERT_NE(named<QWidget>(newRecord, "PIE:PRECIO"), nullptr) << "the line form stays open";
    EXPECT_EQ(partLines().size(), 1u) << "nothing stored";
    typeIn(newRecord, "PIE:PRECIO", "1");
    click(newRecord, "&OK");
    EXPECT_EQ(partLines().size(), 2u);
    EXPECT_EQ(subtotal(changeRecord), "88,500.00");

    // A percentage that takes the total past it.
    typeIn(changeRecord, "REP:PORCENTAJE_IVA", "20");
    // 20% of 88,500.00 is 17,700.00, total 106,200.00, past 99,999.99, so the form stays open with
    // focus on the percentage. 12% gives 10,620.00 and 99,120.00, which fits and is stored.
    click(changeRecord, "&OK");
    ASSERT_EQ(titles().size(), 2u);
    EXPECT_EQ(titles()[1], "Amount too large");
    EXPECT_NE(boxes.shown[1].text.find("106,200.00"), std::string::npos) << boxes.shown[1].text;
    ASSERT_NE(window(changeRecord), nullptr) << "the repair form stays open";
    EXPECT_TRUE(hasFocus(named<QWidget>(changeRecord, "REP:PORCENTAJE_IVA")));
    EXPECT_EQ(repairs(), std::vector<std::string>{"1|U1|88500|0|88500"}) << "as the lines left it";
    typeIn(changeRecord, "REP:PORCENTAJE_IVA", "12");
    click(changeRecord, "&OK");
    EXPECT_EQ(window(changeRecord), nullptr);
    EXPECT_EQ(repairs(), std::vector<std::string>{"1|U1|88500|10620|99120"});
}

TEST_F(Repairs, TheNotesTabKeepsTheRepairsNotes) {
    openList();
    click(listTitle, "&Insert");
    // The notes editor is on the second tab, which is shown before its text is set; OK stores the
    // text in NOTAS, read back by fetching repair 1.
    auto* notes = named<QPlainTextEdit>(newRecord, "REP:Notas");
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(window(newRecord)->findChild<QTabWidget*>()->tabText(1), "Notes");
    showTabOf(newRecord, notes);
    notes->setPlainText("Cambio de balatas delanteras");
    click(newRecord, "&OK");
    data->REP.FOLIO = 1;
    ASSERT_EQ(data->Access.REPARACIONES.Fetch(data->REP.KEYFOLIO), Level::Benign);
    EXPECT_EQ(data->REP.NOTAS.text(), "Cambio de balatas delanteras");
}

// The program's own calendar, with today fixed.
struct FixedClock : Clock {
    // Blank or out-of-range dates make the calendar open on this day, 5 March 2007.
    std::int32_t today() const override { return dayNumber(2007, 3, 5); }
};

class RepairDates : public Repairs {
protected:
    // Installed as the clock in SetUp; TearDown clears it only after the base TearDown has run, so
    // it is still installed while that runs.
    FixedClock fixed;

    void SetUp() override {
        Repairs::SetUp();
        // With no date picker service, the calendar buttons open the program's own dialog, which
        // calendar() looks for.
        setDatePickerService(nullptr);
        setClock(&fixed);
    }
    void TearDown() override {
        Repairs::TearDown();
        setClock(nullptr);
    }
    // Scans top-level widgets for a visible dialog holding a calendar widget; null once it has
    // closed, which the tests use to check that.
    static QDialog* calendar() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->findChild<QCalendarWidget*>())
                return d;
        return nullptr;
    }
    // Dereferences calendar() unchecked, so it is only called after calendar() was asserted
    // non-null.
    static QDate highlighted() { return calendar()->findChild<QCalendarWidget*>()->selectedDate(); }
};

// Each calendar button opens "Elija una fecha" on its entry's date (today when the date is blank or
// outside 1801 to 2099); its close button takes the highlighted day, Cancel stores nothing.
TEST_F(RepairDates, TheCalendarButtonsOpenOnTheEntrysDateAndTheCloseButtonTakesTheDay) {
    addRepair("U1", "0", {{"P1", "1", "1.00"}});
    openList();
    click(listTitle, "&Change");
    const struct {
        const char* entry;
        const char* typed; // "" leaves the entry blank
        QDate opensOn;
    } cases[] = {
        {"REP:INICIO", "", QDate(2007, 3, 5)},
        {"REP:INICIO", "14/07/2010", QDate(2010, 7, 14)},
        {"REP:FIN", "01/01/2150", QDate(2007, 3, 5)},
        {"REP:FIN", "31/12/2099", QDate(2099, 12, 31)},
    };
    // Each case first types the entry, blank for "", so the dialog opens on that date or on today:
    // 01/01/2150 is out of range and opens on 5 March, 31/12/2099 opens on itself.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " " + c.typed);
        typeIn(changeRecord, c.entry, c.typed);
        press(changeRecord, QStringLiteral("?%1:Calendar").arg(c.entry));
        ASSERT_NE(calendar(), nullptr);
        EXPECT_EQ(calendar()->windowTitle(), "Elija una fecha");
        EXPECT_EQ(highlighted(), c.opensOn);
        EXPECT_FALSE(window(changeRecord)->isEnabled()) << "the form waits for the calendar";
        calendar()->findChild<QCalendarWidget*>()->setSelectedDate(QDate(2007, 4, 2));
        calendar()->close(); // its own close button
        // The close is handled only once pending events are processed, so the entry is checked
        // after this.
        dispatchPending();
        EXPECT_EQ(calendar(), nullptr);
        EXPECT_EQ(text(changeRecord, c.entry), "2/04/2007");
    }

    // Reopened, the calendar starts on the 2 April just taken; choosing 9 May and then Cancel must
    // leave 2 April.
    press(changeRecord, "?REP:FIN:Calendar");
    ASSERT_NE(calendar(), nullptr);
    EXPECT_EQ(highlighted(), QDate(2007, 4, 2));
    calendar()->findChild<QCalendarWidget*>()->setSelectedDate(QDate(2007, 5, 9));
    calendar()->findChild<QPushButton*>(QStringLiteral("?Cancel"))->click();
    dispatchPending();
    EXPECT_EQ(text(changeRecord, "REP:FIN"), "2/04/2007") << "cancelled: nothing stored";

    click(changeRecord, "&OK");
    EXPECT_EQ(window(changeRecord), nullptr);
    data->REP.FOLIO = 1;
    ASSERT_EQ(data->Access.REPARACIONES.Fetch(data->REP.KEYFOLIO), Level::Benign);
    EXPECT_EQ(data->REP.INICIO.toInt(), dayNumber(2007, 4, 2));
    EXPECT_EQ(data->REP.FIN.toInt(), dayNumber(2007, 4, 2));
}

// A calendar button refreshes the form with force: its lines and their subtotal are read again.
TEST_F(RepairDates, ACalendarButtonReadsTheLinesAgain) {
    // Trace: the stored 1.00 line plus a 2.50 line written directly to the table shows as 1.00
    // until a calendar button is used, then 3.50 with two rows, even though that calendar is
    // cancelled.
    const std::int64_t folio = addRepair("U1", "0", {{"P1", "1", "1.00"}});
    openList();
    click(listTitle, "&Change");
    data->PIE.clear(); // another session's line
    data->PIE.FOLIO = folio;
    data->PIE.IMPORTE = *Decimal::parse("2.50");
    ASSERT_EQ(data->Access.PIEZAS.Insert(), Level::Benign);
    EXPECT_EQ(subtotal(changeRecord), "1.00");
    press(changeRecord, "?REP:INICIO:Calendar");
    ASSERT_NE(calendar(), nullptr);
    calendar()->findChild<QPushButton*>(QStringLiteral("?Cancel"))->click();
    dispatchPending();
    EXPECT_EQ(subtotal(changeRecord), "3.50");
    EXPECT_EQ(lineList(changeRecord)->rowCount(), 2);
}

} // namespace
} // namespace karvento

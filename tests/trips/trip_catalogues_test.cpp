// What the four catalogues of trips and orders share, tried on each of them.
#include "common/window_look.h"
#include "trip_catalogue_fixture.h"

namespace karvento {
namespace {

// Four records are added, one with a lower-case code. The list opens highlighting B2, Down moves
// to C3, and Select returns all of C3's record, name included. The second call asks for b5, which
// no record has. Ignoring case, b5 sorts after B2 and before C3, so C3 is highlighted. Close then
// gives RequestCancelled and leaves the thread's buffer as callToSelect set it.
TEST_P(EachTripCatalogue, SelectOpensAtTheCallersCodeOrTheNextAndPicksWithSelect) {
    for (const auto& [code, name] :
         {std::pair{"A1", "Alpha"}, {"B2", "Bravo"}, {"C3", "Charlie"}, {"d4", "delta"}})
        add(c(), code, name);
    Answer answer;
    callToSelect(c(), "B2", answer);
    BrowseBox* b = list(c().listTitle);
    EXPECT_EQ(highlighted(b), "B2");
    EXPECT_TRUE(VSThreadMgr.entries().empty()) << "a selection list does not register";
    QPushButton* select = button(c().listTitle, "&Select");
    ASSERT_NE(select, nullptr);
    EXPECT_TRUE(select->isVisible());
    EXPECT_TRUE(select->isEnabled());
    EXPECT_TRUE(select->isDefault());
    key(Qt::Key_Down);
    click(c().listTitle, "&Select");
    EXPECT_EQ(window(c().listTitle), nullptr);
    EXPECT_TRUE(answer.returned);
    EXPECT_EQ(answer.response, RequestCompleted);
    EXPECT_EQ(answer.code, "C3");
    EXPECT_EQ(answer.name, "Charlie") << "the whole chosen record is in the buffer";

    callToSelect(c(), "b5", answer);
    EXPECT_EQ(highlighted(list(c().listTitle)), "C3") << "a code of no record: the next one, case ignored";
    click(c().listTitle, "&Close");
    EXPECT_EQ(answer.response, RequestCancelled);
    EXPECT_EQ(answer.code, "b5") << "the caller's buffer as it was";
    EXPECT_EQ(answer.name, CallersName);
}

// Double-clicking row 1 picks B2 at once, with no Select click. On the right-click menu of row 0,
// catalogues with edit items list their Spanish edit entries before Elegir, the others only
// Elegir. In both, the last action picks, and it returns A1, the clicked row, although the list
// had opened on B2.
TEST_P(EachTripCatalogue, DoubleClickAndTheMenuPickToo) {
    add(c(), "A1", "Alpha");
    add(c(), "B2", "Bravo");
    Answer answer;
    callToSelect(c(), "", answer);
    BrowseBox* b = list(c().listTitle);
    mouseOnRow(b, 1, QEvent::MouseButtonDblClick, Qt::LeftButton);
    EXPECT_EQ(answer.response, RequestCompleted);
    EXPECT_EQ(answer.code, "B2");

    callToSelect(c(), "B2", answer);
    b = list(c().listTitle);
    const std::vector<QString> items = menuAt(b, 0);
    const std::vector<QString> expected =
        c().popupEditItems ? std::vector<QString>{"&Agregar", "&Cambiar", "&Borrar", "&Ver", "&Elegir"}
                           : std::vector<QString>{"&Elegir"};
    EXPECT_EQ(items, expected);
    ASSERT_FALSE(b->menu()->actions().isEmpty());
    b->menu()->actions().back()->trigger();
    dispatchPending();
    EXPECT_EQ(answer.response, RequestCompleted);
    EXPECT_EQ(answer.code, "A1") << "the row right-clicked";
}

// Each call starts its own thread and window, so two lists of one title are open together. Each
// Close ends one of them, and both threads return.
TEST_P(EachTripCatalogue, TwoCallersEachGetTheirOwnList) {
    add(c(), "A1", "Alpha");
    Answer first, second;
    callToSelect(c(), "A1", first);
    callToSelect(c(), "A1", second);
    EXPECT_EQ(windowsTitled(c().listTitle), 2) << "a selection list is never refused";
    click(c().listTitle, "&Close");
    click(c().listTitle, "&Close");
    EXPECT_TRUE(first.returned && second.returned);
}

// popupEditItems decides the layout. With it, Select comes after the edit buttons and the code
// column is headed Clave. Without it, Select comes first and the heading is Code. The view button
// is found by object name because its text, viewText, differs between catalogues.
TEST_P(EachTripCatalogue, ButtonsTextsAndOrder) {
    add(c(), "A1", "Alpha");
    Answer answer;
    callToSelect(c(), "", answer);
    const std::vector<QString> expected =
        c().popupEditItems
            ? std::vector<QString>{c().viewText, "&Insert", "&Change", "&Delete", "&Select", "&Close"}
            : std::vector<QString>{"&Select", c().viewText, "&Insert", "&Change", "&Delete", "&Close"};
    EXPECT_EQ(buttonsInRows(c().listTitle), expected);
    QPushButton* view = named<QPushButton>(c().listTitle, "?View");
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->toolTip().isEmpty());
    EXPECT_EQ(button(c().listTitle, "&Select")->toolTip(), "Select record");
    EXPECT_EQ(button(c().listTitle, "&Insert")->toolTip(), "Insert record");
    EXPECT_EQ(list(c().listTitle)->toolTip(), "Browsing records");
    EXPECT_EQ(window(c().listTitle)->findChild<QTabWidget*>()->tabText(0), "By code");
    EXPECT_EQ(list(c().listTitle)->heading(0), c().popupEditItems ? "Clave" : "Code");
    click(c().listTitle, "&Close");
}

// With no rows, every button that needs a current record is disabled and only Insert is enabled.
// After the insert the list shows N1 alone, and Select picks it.
TEST_P(EachTripCatalogue, EmptyTableOffersOnlyInsertThenTheNewRecordCanBePicked) {
    Answer answer;
    callToSelect(c(), "", answer);
    BrowseBox* b = list(c().listTitle);
    EXPECT_EQ(b->rowCount(), 0);
    for (const QString& text : {QString("&Select"), c().viewText, QString("&Change"), QString("&Delete")})
        EXPECT_FALSE(button(c().listTitle, text)->isEnabled()) << text.toStdString();
    EXPECT_TRUE(button(c().listTitle, "&Insert")->isEnabled());
    insertThroughTheForm(c(), "N1", "Nuevo");
    EXPECT_EQ(column(b), std::vector<QString>{"N1"});
    EXPECT_TRUE(button(c().listTitle, "&Select")->isEnabled());
    click(c().listTitle, "&Select");
    EXPECT_EQ(answer.response, RequestCompleted);
    EXPECT_EQ(answer.code, "N1");
}

// Runs insert, change, view and delete against a list opened on A1. After OK the new record is
// stored and highlighted. The change form disables the code and puts the focus on the name. Where
// viewEditable, the view form accepts typing, yet OK still stores nothing and shows no box.
TEST_P(EachTripCatalogue, InsertChangeViewAndDelete) {
    add(c(), "A1", "Alpha");
    Answer answer;
    callToSelect(c(), "A1", answer);
    BrowseBox* b = list(c().listTitle);

    click(c().listTitle, "&Insert");
    ASSERT_NE(window("New record"), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), entry("New record", c().codePrompt)) << "the first field";
    type("New record", c().codePrompt, "K1");
    type("New record", c().namePrompt, "Kilo");
    click("New record", "&OK");
    EXPECT_EQ(window("New record"), nullptr);
    EXPECT_EQ(stored(c()), (std::vector<std::string>{"A1|Alpha", "K1|Kilo"}));
    EXPECT_EQ(highlighted(b), "K1") << "the new record is highlighted";

    click(c().listTitle, "&Change");
    ASSERT_NE(window("Change record"), nullptr);
    EXPECT_FALSE(entry("Change record", c().codePrompt)->isEnabled()) << "the code stays";
    EXPECT_EQ(shown("Change record", c().namePrompt), "Kilo");
    EXPECT_EQ(QApplication::focusWidget(), entry("Change record", c().namePrompt));
    type("Change record", c().namePrompt, "Kilogram");
    click("Change record", "&OK");
    EXPECT_EQ(window("Change record"), nullptr);
    EXPECT_EQ(stored(c()), (std::vector<std::string>{"A1|Alpha", "K1|Kilogram"}));

    click(c().listTitle, c().viewText);
    ASSERT_NE(window("View record"), nullptr);
    auto* name = qobject_cast<QLineEdit*>(entry("View record", c().namePrompt));
    EXPECT_EQ(name->text().trimmed(), "Kilogram");
    EXPECT_EQ(!name->isReadOnly(), c().viewEditable);
    if (c().viewEditable) type("View record", c().namePrompt, "Typed while viewing");
    click("View record", "&OK");
    EXPECT_EQ(window("View record"), nullptr);
    EXPECT_EQ(stored(c()), (std::vector<std::string>{"A1|Alpha", "K1|Kilogram"})) << "view stores nothing";
    EXPECT_TRUE(boxes.shown.empty());

    // Each queued answer is the button the next message box returns. With No the record stays, and
    // the delete form never opens; Yes removes K1 from the table and from the list.
    boxes.answers = {ButtonNo};
    click(c().listTitle, "&Delete");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "Confirmar Borrado");
    EXPECT_EQ(boxes.shown[0].defaultButton, ButtonYes);
    EXPECT_EQ(window("Delete record"), nullptr) << "the form never opens for a delete";
    EXPECT_EQ(stored(c()).size(), 2u);
    boxes.answers = {ButtonYes};
    click(c().listTitle, "&Delete");
    EXPECT_EQ(stored(c()), std::vector<std::string>{"A1|Alpha"});
    EXPECT_EQ(column(b), std::vector<QString>{"A1"});
    click(c().listTitle, "&Close");
    // Close returns RequestCancelled while the caller's buffer still holds A1 and CallersName
    // after all three forms.
    EXPECT_EQ(answer.response, RequestCancelled);
    EXPECT_EQ(answer.code, "A1");
    EXPECT_EQ(answer.name, CallersName) << "the form's work leaves the caller's buffer as it was";
}

// ab1 differs from AB1 only in case and is refused as a duplicate, so the code key ignores case.
// The message ends with the catalogue's key description. The form keeps both typed values, so the
// user can correct the code without retyping.
TEST_P(EachTripCatalogue, ADuplicateCodeInAnotherCaseKeepsTheFormWithWhatWasTyped) {
    add(c(), "AB1", "First");
    Answer answer;
    callToSelect(c(), "", answer);
    insertThroughTheForm(c(), "ab1", "Second");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "Error Clave Duplicada");
    EXPECT_EQ(boxes.shown[0].text,
              std::string("Agregar este registro crea una clave duplicada para la clave: ") +
                  c().duplicateKey);
    ASSERT_NE(window("New record"), nullptr);
    EXPECT_EQ(shown("New record", c().codePrompt), "ab1");
    EXPECT_EQ(shown("New record", c().namePrompt), "Second");
    EXPECT_EQ(stored(c()), std::vector<std::string>{"AB1|First"});
}

// OK with the code blank stops at the code, even when the form's other entry is filled. OK with
// the code filled and the name empty stops at the name. Three spaces count as blank too. No box is
// shown, and only a real name lets the record be stored.
TEST_P(EachTripCatalogue, ABlankCodeOrNameStopsTheSaveThere) {
    Answer answer;
    callToSelect(c(), "", answer);
    click(c().listTitle, "&Insert");
    if (!c().otherPrompt.isEmpty()) type("New record", c().otherPrompt, "Something");
    click("New record", "&OK");
    ASSERT_NE(window("New record"), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), entry("New record", c().codePrompt));
    type("New record", c().codePrompt, "Z9");
    click("New record", "&OK");
    ASSERT_NE(window("New record"), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), entry("New record", c().namePrompt));
    type("New record", c().namePrompt, "   ");
    click("New record", "&OK");
    EXPECT_EQ(QApplication::focusWidget(), entry("New record", c().namePrompt)) << "blanks are blank";
    EXPECT_TRUE(stored(c()).empty());
    EXPECT_TRUE(boxes.shown.empty()) << "no message: the focus says it";
    type("New record", c().namePrompt, "Zulu");
    click("New record", "&OK");
    EXPECT_EQ(stored(c()), std::vector<std::string>{"Z9|Zulu"});
}

// Every table in lines gets one line carrying A1. After the catalogue record is deleted, each
// table is read again with the buffer cleared, and its line still carries A1. Deleting therefore
// neither removes the lines nor is stopped by them.
TEST_P(EachTripCatalogue, DeletingLeavesTheLinesThatCarryTheCode) {
    add(c(), "A1", "Alpha");
    for (const TripCatalogue::Line& line : c().lines) {
        line.table(*data).buffer().clear();
        line.code(*data) = "A1";
        ASSERT_EQ(line.table(*data).Insert(), Level::Benign);
    }
    Answer answer;
    callToSelect(c(), "A1", answer);
    boxes.answers = {ButtonYes};
    click(c().listTitle, "&Delete");
    EXPECT_TRUE(stored(c()).empty());
    for (const TripCatalogue::Line& line : c().lines) {
        FileManager& table = line.table(*data);
        table.buffer().clear();
        table.Set();
        ASSERT_EQ(table.Next(), Level::Benign) << table.fileName();
        EXPECT_EQ(line.code(*data).text(), "A1") << table.fileName();
    }
}

// H1/Hotel is saved first, so the history has it. In a new form with the focus on the name, the
// history key this catalogue doesn't use leaves the entry empty, and its own key fills in Hotel.
TEST_P(EachTripCatalogue, TheHistoryKeyBringsBackWhatTheLastSaveHad) {
    Answer answer;
    callToSelect(c(), "", answer);
    insertThroughTheForm(c(), "H1", "Hotel");
    click(c().listTitle, "&Insert");
    focus(entry("New record", c().namePrompt));
    // A history key packs a Qt key and its modifiers into one int, split below with
    // KeyboardModifierMask.
    const int other = c().historyKey == HistoryCtrlH ? HistoryApostrophe : HistoryCtrlH;
    key(other & ~Qt::KeyboardModifierMask, Qt::KeyboardModifiers(other & Qt::KeyboardModifierMask));
    EXPECT_EQ(shown("New record", c().namePrompt), "") << "the other history key does nothing";
    key(c().historyKey & ~Qt::KeyboardModifierMask,
        Qt::KeyboardModifiers(c().historyKey & Qt::KeyboardModifierMask));
    EXPECT_EQ(shown("New record", c().namePrompt), "Hotel");
    click("New record", "&Cancel");
}

// Insert, Ctrl+Return and Shift+Return on the list table open the new, change and view forms only
// where popupEditItems is set. A form that opens is cancelled before the next key, and the focus
// goes back to the table each time because the form took it.
TEST_P(EachTripCatalogue, EditKeysOnlyWhereTheMenuHasEditItems) {
    add(c(), "A1", "Alpha");
    Answer answer;
    callToSelect(c(), "A1", answer);
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* caption;
    } keys[] = {
        {Qt::Key_Insert, Qt::NoModifier, "New record"},
        {Qt::Key_Return, Qt::ControlModifier, "Change record"},
        {Qt::Key_Return, Qt::ShiftModifier, "View record"},
    };
    for (const auto& k : keys) {
        focus(list(c().listTitle)->table());
        key(k.key, k.modifiers);
        EXPECT_EQ(window(k.caption) != nullptr, c().popupEditItems) << k.caption;
        if (window(k.caption)) click(k.caption, "&Cancel");
    }
    // Delete asks for confirmation only where edit items exist; the queued No keeps the one record
    // either way.
    boxes.answers = {ButtonNo};
    focus(list(c().listTitle)->table());
    key(Qt::Key_Delete);
    EXPECT_EQ(boxes.shown.size(), c().popupEditItems ? 1u : 0u);
    EXPECT_EQ(stored(c()).size(), 1u);
}

// Forty records fill more than one page, so fewer rows are shown. In both columns of every visible
// row, places 0, 2, 4 and so on take the catalogue's oddRows colour and the rest take 0x00FFFFFF.
// bgrColor converts both from 00BBGGRR.
TEST_P(EachTripCatalogue, RowsAreColouredByTheirPlaceOnThePage) {
    for (int i = 1; i <= 40; ++i) {
        // Zero-padded so the text order R01 to R40 matches the number order.
        const std::string code = QString("R%1").arg(i, 2, 10, QChar('0')).toStdString();
        add(c(), code.c_str(), "Row");
    }
    Answer answer;
    callToSelect(c(), "", answer);
    BrowseBox* b = list(c().listTitle);
    const int rows = b->rowCount();
    ASSERT_GT(rows, 3);
    ASSERT_LT(rows, 40) << "one page, not the whole table";
    auto coloursByPlace = [&] {
        for (int r = 0; r < b->rowCount(); ++r)
            for (int col = 0; col < 2; ++col)
                EXPECT_EQ(b->cellBackground(r, col), bgrColor(r % 2 == 0 ? c().oddRows : 0x00FFFFFF))
                    << "row " << r << " of " << highlighted(b).toStdString();
    };
    coloursByPlace();
    focus(b->table());
    // Starting on row 0, one Down per visible row moves one row past the page. The page scrolls by
    // one record, so R02 is on top, and the colours must still follow the place on the page, not
    // the record.
    for (int i = 0; i < rows; ++i)
        key(Qt::Key_Down); // one row past the page: the page moves by one record
    EXPECT_EQ(b->cellText(0, 0).trimmed(), "R02");
    coloursByPlace();
}

// The names are out of code order, and one is in lower case. Where headerSort is set, clicking the
// name header sorts alpha, Mike, Zulu ignoring case and adds [+] to the heading. Typing m then
// finds Mike in that column. Elsewhere the click leaves code order and the plain heading.
TEST_P(EachTripCatalogue, HeaderSortingWhereTheListHasIt) {
    add(c(), "A1", "Zulu");
    add(c(), "B2", "alpha");
    add(c(), "C3", "Mike");
    Answer answer;
    callToSelect(c(), "", answer);
    BrowseBox* b = list(c().listTitle);
    clickHeader(b, 1);
    if (c().headerSort) {
        EXPECT_EQ(column(b, 1), (std::vector<QString>{"alpha", "Mike", "Zulu"}));
        EXPECT_EQ(b->heading(1).right(3), "[+]");
        key(0, Qt::NoModifier, "m");
        EXPECT_EQ(highlighted(b, 1), "Mike") << "the locator follows the sorted column";
    } else {
        EXPECT_EQ(column(b), (std::vector<QString>{"A1", "B2", "C3"}));
        EXPECT_EQ(b->heading(1), "Description");
    }
}

// Every TEST_P above runs once per catalogue and is named by its label, as in
// Trips/EachTripCatalogue.ButtonsTextsAndOrder/Products.
INSTANTIATE_TEST_SUITE_P(Trips, EachTripCatalogue, ::testing::ValuesIn(tripCatalogues()),
                         [](const auto& info) { return std::string(info.param.label); });

// What Cancel does to a new record with something typed (or nothing), by catalogue and answer.
TEST_F(TripCatalogueTest, CancelAsksAsEachFormSays) {
    // Fields per case: the catalogue, whether code and name were typed, the answers to queue and
    // the box titles expected. Then the default button, checked only when a box was shown, whether
    // the form stays open, and whether X1 is stored afterwards.
    const struct Case {
        const char* catalogue;
        bool typed;
        std::vector<BoxButton> answers;
        std::vector<std::string> asked;
        BoxButton defaultButton;
        bool stillOpen;
        bool storedAfter;
    } cases[] = {
        {"ExpenseCategories", true, {}, {}, ButtonOk, false, false},
        {"Products", true, {}, {}, ButtonOk, false, false},
        {"Customers", true, {ButtonNo}, {"Cambios no seran Realizados!"}, ButtonYes, true, false},
        {"Customers", true, {ButtonYes}, {"Cambios no seran Realizados!"}, ButtonYes, false, false},
        {"Customers", false, {}, {}, ButtonOk, false, false},
        {"Creditors", true, {ButtonCancel}, {"Guardar Registro"}, ButtonCancel, true, false},
        {"Creditors", true, {ButtonNo}, {"Guardar Registro"}, ButtonCancel, false, false},
        {"Creditors", true, {ButtonYes}, {"Guardar Registro"}, ButtonCancel, false, true},
        {"Creditors", false, {}, {}, ButtonOk, false, false},
    };
    // The catalogues share one table per case loop, so every case must end with that table empty.
    for (const Case& k : cases) {
        const TripCatalogue& c = catalogueNamed(k.catalogue);
        SCOPED_TRACE(std::string(k.catalogue) + (k.typed ? " typed, answer " : " untouched, answer ") +
                     std::to_string(k.answers.empty() ? 0 : int(k.answers[0])));
        Answer answer;
        callToSelect(c, "", answer);
        click(c.listTitle, "&Insert");
        if (k.typed) {
            type("New record", c.codePrompt, "X1");
            type("New record", c.namePrompt, "Xray");
        }
        // Cleared after the typing, so only the boxes Cancel brings up are counted.
        boxes.shown.clear();
        boxes.answers = k.answers;
        click("New record", "&Cancel");
        EXPECT_EQ(boxes.titles(), k.asked);
        if (!boxes.shown.empty()) {
            EXPECT_EQ(boxes.shown[0].defaultButton, k.defaultButton);
        }
        EXPECT_EQ(window("New record") != nullptr, k.stillOpen);
        if (k.stillOpen) {
            EXPECT_EQ(QApplication::focusWidget(), entry("New record", c.codePrompt)) << "the first field";
            EXPECT_EQ(shown("New record", c.namePrompt), "Xray") << "what was typed stays";
            // A second Cancel answers No where Cancel is the default (Creditors) and Yes otherwise
            // (Customers), and either way closes the form without storing.
            boxes.answers = {k.defaultButton == ButtonCancel ? ButtonNo : ButtonYes};
            click("New record", "&Cancel");
            EXPECT_EQ(window("New record"), nullptr);
        }
        EXPECT_EQ(stored(c),
                  k.storedAfter ? std::vector<std::string>{"X1|Xray"} : std::vector<std::string>{});
        click(c.listTitle, "&Close");
        EXPECT_TRUE(answer.returned);
        // Only Creditors answered Yes stores X1; it is fetched by key and deleted so the next case
        // starts from an empty table.
        if (k.storedAfter) {
            c.table(*data).buffer().clear();
            c.code(*data) = "X1";
            ASSERT_EQ(c.table(*data).Fetch(c.key(*data)), Level::Benign);
            ASSERT_EQ(c.table(*data).DeleteRecord(), Level::Benign);
        }
    }
}

// A change writes the whole record back as it was read from the table, with the fields on no window.
TEST_F(TripCatalogueTest, FieldsOnNoWindowKeepTheirValuesOnChange) {
    // Expense categories, whose form has no other entry, have no case here. Each hidden set is
    // read back joined with |; for a product that gives 2.5|3.5|4.5|Caja|Pieza|12.
    const struct Case {
        const char* catalogue;
        void (*fill)(Session&);
        std::string (*hidden)(Session&);
        const char* expected;
    } cases[] = {
        {"Creditors",
         [](Session& t) {
             t.ACR.R_F_C = "RFC-ACR-01";
             t.ACR.RAMO = "Llantas";
         },
         [](Session& t) { return t.ACR.R_F_C.text() + "|" + t.ACR.RAMO.text(); }, "RFC-ACR-01|Llantas"},
        {"Customers",
         [](Session& t) {
             t.CLI.CODIGO_POSTAL = "64000";
             t.CLI.R_F_C = "RFC-CLI-02";
         },
         [](Session& t) { return t.CLI.CODIGO_POSTAL.text() + "|" + t.CLI.R_F_C.text(); },
         "64000|RFC-CLI-02"},
        {"Products",
         [](Session& t) {
             t.PROD.PRECIO_2 = *Decimal::parse("2.5");
             t.PROD.PRECIO_3 = *Decimal::parse("3.5");
             t.PROD.PRECIO_4 = *Decimal::parse("4.5");
             t.PROD.UNIDAD_DE_COMPRA = "Caja";
             t.PROD.UNIDAD_DE_VENTA = "Pieza";
             t.PROD.PROPORCION = *Decimal::parse("12");
         },
         [](Session& t) {
             return t.PROD.PRECIO_2.text() + "|" + t.PROD.PRECIO_3.text() + "|" + t.PROD.PRECIO_4.text() +
                    "|" + t.PROD.UNIDAD_DE_COMPRA.text() + "|" + t.PROD.UNIDAD_DE_VENTA.text() + "|" +
                    t.PROD.PROPORCION.text();
         },
         "2.5|3.5|4.5|Caja|Pieza|12"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.catalogue);
        const TripCatalogue& c = catalogueNamed(k.catalogue);
        FileManager& table = c.table(*data);
        table.buffer().clear();
        c.code(*data) = "H1";
        c.name(*data) = "Hidden";
        k.fill(*data);
        ASSERT_EQ(table.Insert(), Level::Benign);
        table.buffer().clear(); // the list reads the record itself

        Answer answer;
        callToSelect(c, "H1", answer);
        click(c.listTitle, "&Change");
        // Only the other entry and the name are changed through the form.
        type("Change record", c.otherPrompt, "Changed");
        type("Change record", c.namePrompt, "Shown");
        click("Change record", "&OK");
        EXPECT_EQ(window("Change record"), nullptr);
        click(c.listTitle, "&Close");

        // Cleared before the fetch, so the values checked can only come from the table, not from
        // what fill left in the test's buffers.
        table.buffer().clear();
        c.code(*data) = "H1";
        ASSERT_EQ(table.Fetch(c.key(*data)), Level::Benign);
        EXPECT_EQ(c.name(*data).text(), "Shown");
        EXPECT_EQ(k.hidden(*data), k.expected);
    }
}

} // namespace
} // namespace karvento

/*
 * Drives the creditor catalogue's selection list and its record forms. `add` stores creditors, and
 * `callToSelect` opens the list titled `title` with a starting code. `Answer` receives the
 * response, code and name once Select is pressed. The tests cover the code and name tabs, a
 * case-blind locator, the dropping of a header sort when the tab changes, and what the insert and
 * change forms store.
 */
#include "trip_catalogue_fixture.h"

namespace karvento {
namespace {

class Creditors : public TripCatalogueTest {
protected:
    const TripCatalogue& creditors = catalogueNamed("Creditors");
    // The window caption by which list, window, showTab and click find the list.
    const QString title = "Acreedores";
};

TEST_F(Creditors, TheNameTabListsByNameWithALocatorThatIgnoresCase) {
    for (const auto& [code, name] :
         {std::pair{"A1", "Zapata"}, {"B2", "bravo"}, {"C3", "Alfa"}, {"D4", "Alfa"}, {"E5", "Beta"}})
        add(creditors, code, name);
    Answer answer;
    // "C3" is the code the list should open highlighted on.
    callToSelect(creditors, "C3", answer);
    BrowseBox* b = list(title);
    EXPECT_EQ(column(b), (std::vector<QString>{"A1", "B2", "C3", "D4", "E5"})) << "opens on the code tab";
    EXPECT_EQ(highlighted(b), "C3");
    EXPECT_EQ(window(title)->findChild<QTabWidget*>()->tabText(1), "Por nombre");

    showTab(title, 1);
    // Names sort without regard to case, so "Beta" comes before "bravo". Both "Alfa" rows stay
    // even though their name repeats.
    EXPECT_EQ(column(b, 1), (std::vector<QString>{"Alfa", "Alfa", "Beta", "bravo", "Zapata"}))
        << "both creditors of one name are listed";
    // Each typed letter moves the name tab's highlight to a matching name regardless of case, so
    // "z" reaches "Zapata".
    for (const auto& [typed, name] :
         {std::pair{"z", "Zapata"}, {"B", "Beta"}, {"b", "bravo"}, {"A", "Alfa"}}) {
        typeInto(b, typed);
        EXPECT_EQ(highlighted(b, 1), name) << typed;
    }
    typeInto(b, "b");
    // Column 0 is read after typing on the name tab, so this is the code of the highlighted name:
    // "Beta" is E5.
    EXPECT_EQ(highlighted(b), "E5");
    click(title, "&Select");
    EXPECT_EQ(answer.response, RequestCompleted);
    // The answer carries the highlighted row's code and name, whichever tab was showing.
    EXPECT_EQ(answer.code, "E5");
    EXPECT_EQ(answer.name, "Beta");
}

TEST_F(Creditors, ChangingTabClearsAHeaderSort) {
    for (const auto& [code, name] : {std::pair{"A1", "Zapata"}, {"B2", "Beta"}, {"C3", "Alfa"}})
        add(creditors, code, name);
    Answer answer;
    callToSelect(creditors, "", answer);
    BrowseBox* b = list(title);
    // A click on the name header marks it "[+]" and orders the rows by name: C3 Alfa, B2 Beta, A1
    // Zapata.
    clickHeader(b, 1);
    EXPECT_EQ(b->heading(1), "Nombre[+]");
    EXPECT_EQ(column(b), (std::vector<QString>{"C3", "B2", "A1"}));
    showTab(title, 1);
    EXPECT_EQ(b->heading(1), "Nombre");
    // Two clicks on the code header give "[-]", descending by code: C3, B2, A1. Leaving the tab
    // then restores plain code order.
    clickHeader(b, 0);
    clickHeader(b, 0);
    EXPECT_EQ(b->heading(0), "Clave[-]");
    EXPECT_EQ(column(b), (std::vector<QString>{"C3", "B2", "A1"}));
    showTab(title, 0);
    EXPECT_EQ(b->heading(0), "Clave");
    EXPECT_EQ(column(b), (std::vector<QString>{"A1", "B2", "C3"}));
    click(title, "&Close");
}

TEST_F(Creditors, TheFormShowsTheFiveEntriesAndStoresThemAll) {
    Answer answer;
    callToSelect(creditors, "", answer);
    click(title, "&Insert");
    const QString form = "New record";
    for (const auto& [prompt, text] : {std::pair{"Code:", "LL1"},
                                       {"Name:", "Llantas del Norte"},
                                       {"A&ddress:", "Juárez 100"},
                                       {"City:", "Saltillo"},
                                       {"&Phone:", "844 410 2020"}})
        type(form, prompt, text);
    EXPECT_EQ(window(form)->findChild<QTabWidget*>()->tabText(0), "General");
    click(form, "&OK");
    // The key is set in lower case although "LL1" was typed, and the fetch still finds the stored
    // creditor.
    data->ACR.CLAVE = "ll1";
    ASSERT_EQ(data->Access.ACREEDORES.Fetch(data->ACR.KEYCLAVE), Level::Benign);
    EXPECT_EQ(data->ACR.DIRECCION.text(), "Juárez 100");
    EXPECT_EQ(data->ACR.CIUDAD.text(), "Saltillo");
    EXPECT_EQ(data->ACR.TELEFONOS.text(), "844 410 2020");
    EXPECT_EQ(data->ACR.R_F_C.text(), "") << "a new creditor starts blank";

    click(title, "&Change");
    type("Change record", "City:", "Monclova");
    // Queued answer for the save question that Cancel raises after the city was changed; Yes
    // stores the change as OK would.
    boxes.answers = {ButtonYes};
    click("Change record", "&Cancel");
    EXPECT_EQ(boxes.titles(), std::vector<std::string>{"Guardar Registro"});
    EXPECT_EQ(window("Change record"), nullptr);
    ASSERT_EQ(data->Access.ACREEDORES.Fetch(data->ACR.KEYCLAVE), Level::Benign);
    EXPECT_EQ(data->ACR.CIUDAD.text(), "Monclova") << "Yes saves as OK does";
    click(title, "&Close");
}

} // namespace
} // namespace karvento

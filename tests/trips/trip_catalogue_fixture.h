#pragma once

// The catalogues of trips and orders as their callers meet them: no menu opens them, so a stand-in for the
// forms that call them (the expense, sale, order and order-line forms) calls each list with the select
// request on a logical thread of its own, and the user works in the list and its form from there.

#include "catalogues/catalogue_fixture.h"
#include "common/form_settings.h"
#include "common/requests.h"
#include "common/vs_thread_mgr.h"

#include <QMenu>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace karvento {

// One catalogue: its list and what its windows show and keep, as the tests need them.
struct TripCatalogue {
    const char* label; // the test's name
    void (*list)();
    QString listTitle;
    QString codePrompt, namePrompt; // the required entries of the form
    QString otherPrompt;            // another entry of the form; empty: none
    FileManager& (*table)(Session&);
    Field& (*code)(Session&);
    Field& (*name)(Session&);
    const Key& (*key)(Session&);
    const char* duplicateKey; // the code key's registered description
    CancelConfirmation cancel;
    bool viewEditable;
    bool popupEditItems;
    bool headerSort;
    std::uint32_t oddRows; // 00BBGGRRh
    int historyKey;
    QString viewText;
    // The lines of other tables that carry the code: their table and field.
    struct Line {
        FileManager& (*table)(Session&);
        Field& (*code)(Session&);
    };
    std::vector<Line> lines;
};

// A failing test names its catalogue.
inline void PrintTo(const TripCatalogue& c, std::ostream* out) {
    *out << c.label;
}

// The four catalogues, in the order of their descriptions.
const std::vector<TripCatalogue>& tripCatalogues();
const TripCatalogue& catalogueNamed(const std::string& name);

class TripCatalogueTest : public CatalogueTest {
protected:
    void SetUp() override;

    // ---- fixtures
    using CatalogueTest::stored;
    void add(const TripCatalogue& c, const char* code, const char* name);
    std::vector<std::string> stored(const TripCatalogue& c);

    // ---- the stand-in caller
    // What the caller got back from the list.
    struct Answer {
        std::uint8_t response = NoResponse;
        std::string code, name;
        bool returned = false;
    };
    // Puts the code into the list's buffer (with a name of its own beside it) and calls the list with the
    // select request on a thread of its own; the list is open when this returns.
    void callToSelect(const TripCatalogue& c, const char* code, Answer& answer);
    static constexpr const char* CallersName = "as the caller had it";

    // ---- what the user does
    // Insert in the open list, the code and the name typed into the form, OK.
    void insertThroughTheForm(const TripCatalogue& c, const char* code, const char* name);
    static void mouseOnRow(BrowseBox* b, int row, QEvent::Type type, Qt::MouseButton button);
    // The texts of the pop-up menu a right click on the row opens.
    static std::vector<QString> menuAt(BrowseBox* b, int row);
    // The texts of the window's visible buttons, row by row from the top, each row left to right.
    std::vector<QString> buttonsInRows(const QString& title) const;
};

// One test per catalogue.
class EachTripCatalogue : public TripCatalogueTest, public ::testing::WithParamInterface<TripCatalogue> {
protected:
    const TripCatalogue& c() const { return GetParam(); }
};

} // namespace karvento

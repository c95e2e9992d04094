#pragma once

#include "common/browse_box.h"
#include "common/browse_settings.h"
#include "common/browse_view.h"
#include "common/window_manager.h"

#include <QPointer>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace karvento {

class FileManager;

// A list of a window (`BRW1`): the rows of its view in the order of the current tab, page by page,
// with locators, row colours, header sorting, its buttons, keys and pop-up menu, select mode, the form
// it calls or editing in place, a range on a parent and totals. A list gives only its settings and
// overrides what its own logic changes; the usual list window is declared (common/list_window.h):
//
//     ListDeclaration list{WindowSettings::list("BrowseUnidades", "Vehicles"), &t.Relate.UNIDADES};
//     list.layout = {.design = {358, 256}, .tabs = {"By code", "By description"}};
//     list.browse.orders = {BrowseOrder::by(t.UNI.KEYCLAVE), BrowseOrder::by(t.UNI.KEYDESCRIPCION)};
//     list.browse.columns = {BrowseColumn::of("Code", "@s10", t.UNI.CLAVE).sized(44),
//                            BrowseColumn::of("Description", "@s40", t.UNI.DESCRIPCION).sized(120)};
//     list.form = UpdateUnidades; // called for insert, change, delete and view
//     runList(std::move(list));
class BrowseClass : public WindowComponent {
public:
    BrowseClass(WindowManager& window, FileManager& primary, BrowseSettings settings);
    ~BrowseClass() override;

    // What lists override.
    virtual int ResetSort();                     // the order for the current tab (index into orders)
    virtual void SetSort(int order);             // takes that order; clears the header sort when it changes
    virtual void SetQueueRecord(BrowseRow& row); // per-row colours and values, buffers holding the row
    virtual void ResetFromView();                // totals over the whole view
    virtual void Ask(std::uint8_t request);      // calls the form, or edits in place

    void ResetQueue();   // reloads the page at the same place
    void UpdateWindow(); // buttons as the page allows
    // The parent being entered was abandoned: a row being edited is dropped, and the list answers the
    // positions of the rows it added under the parent (keepsAdded), for the form to delete them.
    std::vector<std::int64_t> abandonAdded();
    bool hasAdded() const { return !added_.empty(); } // rows added under the parent being entered
    // The first total whose last sum its field could not hold, and that sum; null when all fit.
    const BrowseTotal* totalTooLarge(Decimal* sum = nullptr) const {
        if (sum) *sum = tooLargeSum_;
        return tooLarge_;
    }
    FileManager& table() const { return primary_; }

    // What the list shows, for the window's own logic.
    const std::vector<BrowseRow>& rows() const { return view_.rows; }
    int current() const { return current_; }
    int order() const { return order_; }
    bool selectMode() const { return selectMode_; }
    bool editing() const { return edit_.active; }
    BrowseBox& box() const { return *box_; }
    const BrowseSettings& settings() const { return settings_; }
    BrowseView& view() { return view_; }

    // WindowComponent
    void Open(WindowManager& window) override;
    int TakeEvent(WindowManager& window, const ThreadEvent& event) override;
    bool needsRefresh() const override { return refresh_; }
    void Reset(bool force) override;
    void Kill() override;

private:
    enum Item { InsertItem = 1, ChangeItem, DeleteItem, ViewItem, SelectItem, PrintItem };
    struct Edit {
        bool active = false;
        bool inserting = false;
        std::vector<int> columns; // editable columns
        int column = 0;           // the one with the focus
        RecordImage before;       // the record as it was when editing began
        std::int64_t rowid = 0;
    };

    // Reading; each shows the page and answers false after a failed read (already reported).
    bool loadFirst();
    bool loadLast();
    bool loadAround(const std::vector<storage::SqlValue>& point, std::int64_t rowid, int index);
    bool reloadHere();
    bool reloadOn(std::int64_t rowid, const std::vector<storage::SqlValue>& point);
    bool moveBy(int rows);
    bool pageBy(int pages);
    bool readFailed(bool viewRead);
    MessageArgs fileError(const std::string& error) const;
    void showPage();
    bool rangedOnParent() const;
    bool deferRead(); // true: the list lies on a hidden tab and reads when it is shown
    void showColumns();
    void takeTabColumns();
    int currentTab() const; // -1: no sheet
    void highlight(int row);
    void buildSpec();
    std::vector<storage::SqlValue> pointOf(const RecordImage& image);
    const Field* locatorField() const;
    bool locate(const std::string& text);
    void stepLocate(const QString& typed);
    void incrementalLocate(const QString& typed, bool backspace);
    void thumbTo(int place);
    int thumbPlace();
    void checkParent(bool reload);
    void takeParentState(); // whether the parent's value is settled; added rows follow a settled one
    bool insertWaits() const;
    void followParent();
    void takeGesture(const BrowseGesture& g);
    void takeKey(int key);
    void press(int item);
    bool buttonEnabled(int item) const;
    int buttonOf(int item) const;
    void popupMenu(const QPoint& at);
    bool refetchCurrent();
    bool prime();
    void pick();
    void print(); // the highlighted row, read again first, through the print procedure
    void afterChange(std::uint8_t request, std::uint8_t response, std::int64_t rowid);

    // Header sorting.
    void headerClick(int column, int modifiers);
    const Field* sortFieldOf(int column) const; // null: the column can't order the view
    void clearHeaderSort();
    void showSortHeadings();

    // Editing in place.
    void editInsert();
    void editChange(int column);
    void editDelete();
    void takeEditKey(int key, int column);
    bool editSave(); // false: the row stays in edit
    void editDrop();
    void editEnd();
    bool editChanged();
    int editBlankRequired() const; // the first required column left blank; -1: none
    void editStore();              // the entries into the fields
    void editKeepOnClose();        // the window closes while a row is edited

    WindowManager& window_;
    FileManager& primary_;
    BrowseSettings settings_;
    BrowseView view_;
    QPointer<BrowseBox> box_; // the window may delete it first
    int current_ = -1;
    int order_ = -1;
    bool selectMode_ = false;
    bool picked_ = false;
    std::vector<RecordImage> savedBuffers_; // select mode: as they were at open
    std::vector<RecordImage> pickedBuffers_;
    bool viewBroken_ = false;                      // the order's filter and range failed: shown without them
    std::vector<std::pair<int, bool>> headerSort_; // column, descending
    std::vector<QString> headings_;                // as designed
    std::string search_;                           // incremental locator text
    std::optional<storage::SqlValue> parentValue_;
    QString parentPending_;           // why the parent's value is not settled yet; empty: it is
    std::vector<std::int64_t> added_; // keepsAdded: the rows added while the parent is entered
    const BrowseTotal* tooLarge_ = nullptr;
    Decimal tooLargeSum_;
    storage::SqlValue lowEdge_, highEdge_;
    bool edgesKnown_ = false;
    bool refresh_ = false; // the window is to show the fields again
    bool stale_ = false;   // its page waits for its tab to be shown
    bool failed_ = false;  // a read failed: the window closes
    bool opened_ = false;
    Edit edit_;
};

} // namespace karvento

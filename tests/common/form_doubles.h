#pragma once

// A small form over the drivers' table with every kind of form entry, the selection list it calls
// (a test double that opens positioned at the code in the looked-up buffer and leaves the picked record
// there) and the little form that adds an accident type through the drop combo.

#include "common/form_manager.h"
#include "dictionary/session.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <functional>

namespace karvento::formtest {

// The selection list double: its rows are the lookup table's records from the buffer's code on, in the
// key's order; the first row is current. Select picks the current row, Close cancels.
class PickList : public WindowManager {
public:
    explicit PickList(const Key& key);
    int list = 0, select = 0, close = 0;

protected:
    void buildControls() override;
    int openFiles() override;
    void closeFiles() override;
    int TakeAccepted() override;

private:
    FileManager& table() const;
    const Key& key_;
    std::vector<FilePosition> rows_;
};

// Adds an accident type; called by the driver form's drop combo with the typed text in the buffer.
class TypeForm : public FormManager {
public:
    TypeForm();
    int description = 0, ok = 0, cancel = 0;

protected:
    void buildControls() override;
};

// The driver form: code, name, insurer code with lookup button and the insurer's name beside it, and
// the coverage as a drop combo of accident types.
struct DriverFormSetup {
    FormSettings form;
    DropAdd add = DropAdd::Refuse;
    bool nameRequired = false;
    std::function<void(DropCombo&)> coverage; // further settings of the drop combo
    std::function<void(Lookup&)> insurer;     // further settings of the insurer lookup
};

class DriverForm : public FormManager {
public:
    explicit DriverForm(const DriverFormSetup& setup);
    int code = 0, name = 0, insurer = 0, lookupButton = 0, insurerName = 0, coverage = 0, ok = 0, cancel = 0;

protected:
    void buildControls() override;

private:
    DriverFormSetup setup_;
};

// A form over the numbered tickets' table: the place only. Its own priming may refuse the insert.
class TicketForm : public FormManager {
public:
    explicit TicketForm(FormSettings form, bool refuseInsert = false);
    int place = 0, ok = 0, cancel = 0;

protected:
    void buildControls() override;
    void PrimeFields() override;

private:
    bool refuseInsert_;
};

// The windows open now, for the tests to drive; null when none.
extern PickList* openPickList;
extern TypeForm* openTypeForm;
// How often a selection list was opened.
extern int pickListsOpened;

} // namespace karvento::formtest

/*
 * Runs a form's life on top of the window's: openFiles opens the primary table and then every
 * lookup, drop combo and used table; prime prepares the record by request and snapshots the buffer
 * into saved_; afterOpen sets the caption, fills the drop combos and locks a read-only view.
 * Accepted events go to OK, lookups, drop combos and required checks. OK runs the form's TakeOk,
 * then for insert and change a pass that accepts every data control with acceptAll_ set, then
 * writes. Closing compares the buffer with saved_ to decide what to ask.
 */
#include "common/form_manager.h"

#include "common/busy_cursor.h"
#include "common/requests.h"
#include "dictionary/session.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>

namespace karvento {

namespace {

// The controls that edit a value: the pass at OK accepts them, read-only view mode locks them.
bool isDataEntry(ControlKind kind) {
    switch (kind) {
    case ControlKind::Entry:
    case ControlKind::Check:
    case ControlKind::Radio:
    case ControlKind::Combo:
    case ControlKind::Spin:
    case ControlKind::Text:
    case ControlKind::DropList:
    case ControlKind::DropCombo:
    case ControlKind::Option:
        return true;
    default:
        return false;
    }
}

// The numbers are the CancelAction codes TakeCloseEvent switches on: 0 closes without asking, 2
// asks message 10, 3 asks message 38.
std::uint8_t cancelActionOf(CancelConfirmation c) {
    switch (c) {
    case CancelConfirmation::Silent:
        return 0;
    case CancelConfirmation::Abandon:
        return 2;
    case CancelConfirmation::AskToSave:
        return 3;
    }
    // Reached only by a value outside the enumerators, which then asks to save.
    return 3;
}

} // namespace

const QString FormManager::OnlyViewed = QStringLiteral("The record is open to be viewed, not changed.");

FormManager::FormManager(WindowSettings window, FormSettings form)
    : WindowManager(std::move(window))
    , form_(std::move(form)) {
    CancelAction = cancelActionOf(form_.cancel);
    // DeleteAction 2 makes prime delete at once without opening the form; 3 leaves the delete to
    // OK.
    DeleteAction = form_.deleteAction == DeleteConfirmation::OpenOkDeletes ? 3 : 2;
}

FormManager::~FormManager() = default;

int FormManager::openFiles() {
    // A primary that fails to open stops before any other table is opened.
    if (primary().Open() != Level::Benign) return Level::Fatal;
    auto open = [this](const TableDef& table) {
        FileManager& file = session().access(table);
        file.Open();
        // Each file is recorded before UseFile's result is checked, so closeFiles closes it even
        // when this open fails; a table opened twice is recorded and closed twice.
        opened_.push_back(&file);
        return file.UseFile();
    };
    for (const Lookup& lookup : lookups_)
        if (open(lookup.key->field().owner().def()) != Level::Benign) return Level::Fatal;
    for (const auto& drop : drops_)
        if (open(drop->settings().shown->owner().def()) != Level::Benign) return Level::Fatal;
    for (FileManager* table : used_)
        if (open(table->def()) != Level::Benign) return Level::Fatal;
    return Level::Benign;
}

void FormManager::closeFiles() {
    for (FileManager* file : opened_)
        file->Close();
    opened_.clear();
    // The primary closes last, after every table opened after it.
    primary().Close();
}

// PrimeUpdate: what each request prepares before the window opens.
int FormManager::prime() {
    FileManager& table = primary().access();
    switch (Request) {
    case ViewRecord:
        // Viewing sets every action code to 1 and CancelAction to 0, so closing never asks.
        InsertAction = ChangeAction = DeleteAction = 1;
        CancelAction = 0;
        break;
    case InsertRecord:
        // Preset to completed so that PrimeFields can veto the open by setting it to cancelled.
        Response = RequestCompleted;
        PrimeFields();
        if (Response == RequestCancelled) {
            // The form does not open: the record numbered for it goes again.
            primary().CancelAutoInc();
            return Level::Notify;
        }
        // Back to cancelled: a close before a successful save counts as cancelled.
        Response = RequestCancelled;
        break;
    case DeleteRecord:
        // Code 2 deletes without opening; the Notify return keeps the window from opening, with
        // Response telling the caller whether the delete succeeded.
        if (DeleteAction == 2) {
            int deleted;
            {
                BusyCursor busy;
                deleted = primary().Delete(true);
            }
            Response = deleted == Level::Benign ? RequestCompleted : RequestCancelled;
            return Level::Notify;
        }
        break;
    default:
        break;
    }
    // Taken after PrimeFields, so primed values do not count as changes in changed().
    saved_ = table.SaveBuffer();
    return Level::Benign;
}

void FormManager::afterOpen() {
    switch (Request) {
    case ViewRecord:
        ActionMessage = form_.viewWord;
        break;
    case InsertRecord:
        ActionMessage = form_.insertWord;
        break;
    case ChangeRecord:
        ActionMessage = form_.changeWord;
        break;
    case DeleteRecord:
        ActionMessage = form_.deleteWord;
        break;
    default:
        break;
    }
    // The caption is first ActionMessage, then replaced by a fixed title for each of the four
    // requests; only other requests keep ActionMessage.
    outer()->setWindowTitle(ActionMessage);
    switch (Request) {
    case InsertRecord:
        outer()->setWindowTitle(QStringLiteral("New record"));
        break;
    case ChangeRecord:
        outer()->setWindowTitle(QStringLiteral("Change record"));
        break;
    case DeleteRecord:
        outer()->setWindowTitle(QStringLiteral("Delete record"));
        break;
    case ViewRecord:
        outer()->setWindowTitle(QStringLiteral("View record"));
        break;
    default:
        break;
    }
    for (const auto& drop : drops_)
        drop->fill();
    // Locks only when the original request was view and the form asks for read-only: line and text
    // edits stay selectable but uneditable, every other data control is disabled with OnlyViewed
    // as the reason.
    if (OriginalRequest == ViewRecord && form_.view == ViewMode::ReadOnly) {
        for (const Control& c : controls()) {
            if (!isDataEntry(c.kind)) continue;
            if (auto* entry = qobject_cast<QLineEdit*>(c.widget))
                entry->setReadOnly(true);
            else if (auto* text = qobject_cast<QPlainTextEdit*>(c.widget))
                text->setReadOnly(true);
            else
                disableFor(c.number, OnlyViewed);
        }
        // Lookup buttons are not data controls, so the loop above leaves them on.
        for (const Lookup& lookup : lookups_)
            disableFor(lookup.button, OnlyViewed);
    }
    // widget may give null, for example with CodeEntry left at 0, hence the check.
    if (Request == ChangeRecord && form_.codeEntryDisabledOnChange)
        if (QWidget* code = widget(CodeEntry)) code->setEnabled(false);
    // Makes the history key arrive as an AlertKey event, handled in TakeWindowEvent.
    registerAlert(form_.historyKey);
    Reset(); // the names beside the codes
}

int FormManager::TakeWindowEvent() {
    if (event().kind == EventKind::AlertKey && event().value == form_.historyKey) {
        RestoreField(event().control);
        return Level::Notify;
    }
    if (event().kind == EventKind::OpenWindow) {
        selectFirstField();
        return Level::Benign;
    }
    return WindowManager::TakeWindowEvent();
}

int FormManager::TakeAccepted() {
    const int number = event().control;
    const Control* c = control(number);
    // OK is handled before any lookup or combo sees the event.
    if (c && c->role == ControlRole::Ok) return pressOk();
    for (const Lookup& lookup : lookups_) {
        // A benign level falls through, so the same control still reaches the drop combos and the
        // base handling.
        if (lookup.entry == number)
            if (int level = takeLookup(lookup)) return level;
        // The non-zero test matters because 0 means no button, and control 0 must not press it.
        if (lookup.button && lookup.button == number) return pressLookupButton(lookup);
    }
    for (const auto& drop : drops_)
        if (drop->settings().combo == number && !acceptAll_)
            if (int level = takeDropCombo(*drop)) return level;
    // Required entries are checked only in the OK pass, and only through a field in
    // historyFields_; an entry bound with history false is never found blank.
    if (acceptAll_ && std::find(required_.begin(), required_.end(), number) != required_.end()) {
        for (const auto& [bound, field] : historyFields_) {
            if (bound != number || !field->isBlank()) continue;
            select(number);
            return Level::Notify;
        }
    }
    return WindowManager::TakeAccepted();
}

int FormManager::pressOk() {
    Update();
    if (int level = TakeOk()) return level;
    if (OriginalRequest == ViewRecord) {
        Response = RequestCancelled;
        return Level::Fatal;
    }
    // Delete goes straight to TakeCompleted without the pass.
    if ((Request == InsertRecord || Request == ChangeRecord) && acceptAllPass() != Level::Benign)
        return Level::Notify;
    return TakeCompleted();
}

// Every control is accepted once more, in design order; one that keeps the focus stops the save.
int FormManager::acceptAllPass() {
    std::vector<int> numbers;
    for (const Control& c : controls())
        if (isDataEntry(c.kind)) numbers.push_back(c.number);
    // Also read by rereadLookups, which then skips its re-reads while takeLookup resets the form.
    acceptAll_ = true;
    int level = Level::Benign;
    for (int number : numbers) {
        // Each control gets a synthetic Accepted event; the first non-benign level stops the pass
        // and is returned.
        level = takeAs(ThreadEvent{EventKind::Accepted, id(), number, 0});
        if (level != Level::Benign) break;
    }
    acceptAll_ = false;
    return level;
}

int FormManager::TakeCompleted() {
    if (OriginalRequest == ViewRecord) {
        Response = RequestCancelled;
        return Level::Fatal;
    }
    // The history record becomes the buffer before the write, even if the write then fails.
    history() = primary().access().SaveBuffer();
    switch (Request) {
    case InsertRecord:
        return insertAction();
    case ChangeRecord:
        return changeAction();
    case DeleteRecord:
        return deleteAction();
    default:
        return WindowManager::TakeCompleted();
    }
}

int FormManager::insertAction() {
    int level;
    {
        BusyCursor busy;
        level = primary().access().Insert(WritesBesideInsert());
    }
    if (level != Level::Benign) return stayOnFirstField();
    Response = RequestCompleted;
    // Fatal with a completed Response closes the form as saved.
    return Level::Fatal;
}

// Runs a save or delete under a busy cursor until it succeeds (the form closes completed) or the user
// gives up at the Yes/No/Cancel question `message`: No closes cancelled, Cancel returns to the form.
// `retryable` tells from the failed attempt's level whether the question is asked at all.
int FormManager::tryUntilDone(const std::function<int()>& attempt, int message,
                              const std::function<bool(int level)>& retryable) {
    for (;;) {
        int level;
        {
            BusyCursor busy;
            level = attempt();
        }
        if (level == Level::Benign) {
            Response = RequestCompleted;
            return Level::Fatal;
        }
        if (!retryable(level)) return stayOnFirstField();
        // Cancel is the default button, so dismissing the question returns to the form.
        switch (globalErrors().Message(message, ButtonYes | ButtonNo | ButtonCancel, ButtonCancel)) {
        case ButtonYes:
            continue;
        case ButtonNo:
            Response = RequestCancelled;
            return Level::Fatal;
        default:
            return stayOnFirstField();
        }
    }
}

int FormManager::changeAction() {
    // An unchanged record completes without writing.
    if (!changed()) {
        Response = RequestCompleted;
        return Level::Fatal;
    }
    return tryUntilDone([this] { return primary().Update(true); }, 37,
                        [this](int level) {
                            // A duplicate key would be refused again: back to the form to change it.
                            if (level == Level::User) return globalErrors().lastError() != 15;
                            Reset(); // changed by another workstation: its values are in the buffer now
                            return false;
                        });
}

int FormManager::deleteAction() {
    // Only error 36 offers a retry; any other failure returns to the form.
    return tryUntilDone([this] { return primary().Delete(false); }, 36,
                        [](int) { return globalErrors().lastError() == 36; });
}

int FormManager::TakeCloseEvent() {
    // A form already completed closes without any question.
    if (Response == RequestCompleted) return Level::Benign;
    if (OriginalRequest != ViewRecord && (Request == InsertRecord || Request == ChangeRecord)) {
        Update();
        if (changed()) {
            switch (CancelAction) {
            case 2:
                if (globalErrors().Throw(10) != Level::Benign) return stayOnFirstField();
                break;
            case 3:
                switch (globalErrors().Message(38, ButtonYes | ButtonNo | ButtonCancel, ButtonCancel)) {
                case ButtonYes:
                    // Notify from OK keeps the form open; Fatal with cancelled (No at a retry
                    // question) falls through and closes cancelled.
                    if (pressOk() != Level::Fatal) return Level::Notify;
                    if (Response == RequestCompleted) return Level::Benign;
                    break;
                case ButtonNo:
                    break;
                default:
                    return stayOnFirstField();
                }
                break;
            default:
                break;
            }
        }
    }
    // A cancelled insert leaves no numbered record behind.
    if (OriginalRequest == InsertRecord && primary().CancelAutoInc() != Level::Benign)
        return stayOnFirstField();
    Response = RequestCancelled;
    return Level::Benign;
}

bool FormManager::changed() {
    // Compares the current buffer with the copy prime took into saved_.
    return !primary().access().EqualBuffer(saved_);
}

int FormManager::stayOnFirstField() {
    selectFirstField();
    return Level::Notify;
}

// The first field, or when it is disabled (the code entry on change) the first entry after it that
// takes input.
void FormManager::selectFirstField() {
    // A missing widget is still selected by number, as is an enabled one.
    const QWidget* first = widget(FirstField);
    if (!first || first->isEnabled()) {
        select(FirstField);
        return;
    }
    for (const Control& c : controls()) {
        // Searches in design order past FirstField; if no enabled data control follows, nothing is
        // selected.
        if (c.number <= FirstField || !isDataEntry(c.kind) || !c.widget->isEnabled()) continue;
        select(c.number);
        return;
    }
}

} // namespace karvento

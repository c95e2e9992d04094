#pragma once

#include "common/form_drop_combo.h"
#include "common/form_settings.h"
#include "common/window_manager.h"
#include "dictionary/file_manager.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace karvento {

// The behaviour every form shares on top of the window's: priming and caption by request, OK with its
// pass over the controls, insert, change and delete with their messages, the cancel confirmation, view
// mode, the field history, lookups of codes and drop combos filled from tables. A form derives from it,
// builds its controls (binding its entries with bindField, declaring lookups, drop combos and required
// entries there) and adds only its own logic.
class FormManager : public WindowManager {
public:
    FormManager(WindowSettings window, FormSettings form);
    ~FormManager() override;

    int TakeAccepted() override;
    int TakeWindowEvent() override;
    int TakeCloseEvent() override;
    int TakeCompleted() override;
    void Reset(bool force = false) override;

    // An entry showing a field; the picture (for example "@n9.2", "@d6") formats and reads it. A history
    // field unless the form says otherwise.
    void bindField(int control, Field& field, const std::string& picture = {}, bool history = true);
    // A prompt and the entry it names (its mnemonic takes the focus to the entry), the entry showing the
    // field as bindField does; answers the entry's number.
    int addPromptedEntry(const QString& prompt, QRect promptDesign, QRect entryDesign, int container,
                         Field& field, const std::string& picture = {});
    // A button that shows only the magnifier picture, as every lookup and file button does.
    int addLookupButton(QRect design, int container = 0);
    // A control the form shows itself (an option group) whose field the history key restores.
    void historyField(int control, Field& field);
    void addLookup(Lookup lookup);
    void addDropCombo(DropCombo combo);
    void require(int control); // a blank entry stops the save and takes the focus
    // A further table the form reads (a child list's), open while the form is.
    void useTable(FileManager& table);

    // Stores a value the form worked out into its field. One the field can't hold is not stored at all:
    // the entry `from`, whose value produced it, is refused with the reason (the field named by its
    // entry's prompt); false then.
    bool storeComputed(Field& field, const Decimal& value, int from);
    // Refuses the control that produced a value the form worked out, as too large for the field that
    // holds it (`what` names it).
    void sayTooLarge(const QString& what, const Decimal& value, const Field& holder, int from);

    // Copies the control's field from the history record and shows it again.
    void RestoreField(int control);
    const FormSettings& formSettings() const { return form_; }
    bool acceptAllRunning() const { return acceptAll_; }
    RelationManager& primary() const { return *form_.primary; }

    QString ActionMessage;
    int CodeEntry = 0; // the code entry that code entry disabled on change disables
    std::uint8_t InsertAction = 2, ChangeAction = 2, DeleteAction = 2, CancelAction = 3;

protected:
    int prime() override;
    int openFiles() override;
    void closeFiles() override;
    void afterOpen() override;
    // The form's own priming for insert; setting Response to cancelled keeps the form from opening.
    virtual void PrimeFields() {}
    // The form's own handling of OK, before the common one; non-zero ends the handling there.
    virtual int TakeOk() { return Level::Benign; }
    // Fields of other tables' records that an insert writes in its transaction once the record is stored.
    virtual std::vector<FieldWrite> WritesBesideInsert() { return {}; }
    bool changed(); // the record differs from its copy taken at priming
    // Why a control of a record opened only to be viewed is off.
    static const QString OnlyViewed;

private:
    int pressOk();
    int acceptAllPass();
    int insertAction();
    int changeAction();
    int deleteAction();
    int tryUntilDone(const std::function<int()>& attempt, int message,
                     const std::function<bool(int level)>& retryable);
    int deleteRecord(); // with the retry that message 36 offers
    int takeLookup(const Lookup& lookup);
    int pressLookupButton(const Lookup& lookup);
    int takeDropCombo(FormDropCombo& combo);
    void rereadLookups();
    int stayOnFirstField();
    void selectFirstField();
    RecordImage& history();

    FormSettings form_;
    RecordImage saved_;
    bool acceptAll_ = false;
    std::vector<std::pair<int, Field*>> historyFields_;
    std::vector<Lookup> lookups_;
    std::vector<std::unique_ptr<FormDropCombo>> drops_;
    std::vector<int> required_;
    std::vector<FileManager*> used_;
    std::vector<FileManager*> opened_;
};

} // namespace karvento

#pragma once

#include "common/browse_class.h"
#include "common/date_entry.h"
#include "common/form_description.h"
#include "common/form_manager.h"

#include <QString>
#include <memory>
#include <vector>

namespace karvento {

struct RowPlaces;

// A form built from its declaration: the rows are laid out tab by tab from the window font's metrics (a
// prompt column, entries as wide as their pictures, rows in order), each control named after its field
// ("CHO:CLAVE"; its prompt "?CHO:CLAVE:Prompt", its magnifier "?CHO:CLAVE:Lookup", its picture
// "?CHO:FOTO:Picture", its calendar button "?REP:INICIO:Calendar") or its text ("?OK"), and the common form
// behaviour configured from the rows: bindings and history, lookups with their selection lists, drop combos,
// required entries, file choosers, calendar buttons, pictures and child lists. A form with logic of its own
// derives from it and overrides the Take* handlers it needs; one without calls runForm.
class DeclaredForm : public FormManager {
public:
    explicit DeclaredForm(FormDeclaration declaration);
    ~DeclaredForm() override;

    int TakeAccepted() override;
    int TakeCompleted() override;
    int TakeCloseEvent() override;
    int Kill() override;
    void Reset(bool force = false) override;

    // The child list of that name ("BRW2"); null for none.
    BrowseClass* childList(const QString& name) const;

protected:
    void buildControls() override;
    void afterOpen() override;

private:
    struct FileChooser {
        int button;
        int entry;
        Field* path;
    };
    struct ShownPicture {
        int box;
        Field* path;
        QString shown;
        bool loaded = false;
        bool followsPath = true; // a typed path shows too, not only a chosen file
    };
    struct Child {
        QString name;
        std::unique_ptr<BrowseClass> list;
    };
    bool stored_ = false; // OK wrote the record, and what its children keep of it into all of them

    void addRow(const FormRow& row, int container, const RowPlaces& places);
    void chooseFile(const FileChooser& chooser);
    void showPictures(bool afterChoice = false);

    FormDeclaration declaration_;
    std::vector<FileChooser> choosers_;
    std::vector<ShownPicture> pictures_;
    std::vector<Child> children_;
    std::vector<std::unique_ptr<CalendarButton>> calendars_;
};

// Runs a form that has no logic of its own; answers its response.
std::uint8_t runForm(FormDeclaration declaration);

} // namespace karvento

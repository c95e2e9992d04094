#pragma once

#include "common/browse_class.h"
#include "common/form_manager.h"
#include "common/list_window.h"

#include <QString>
#include <memory>

namespace karvento {

// The drivers: the list (also the driver selection list of other forms) and the form with the driver's
// insurance and photo.
class ChoferesList : public ListWindow {
public:
    ChoferesList();
    ListWindowControls controls;
    std::unique_ptr<BrowseClass> BRW1;

protected:
    void buildControls() override;
    void callProcedure(int number) override;
};

class ChoferesForm : public FormManager {
public:
    ChoferesForm();
    int sheet = 0, dataTab = 0, insuranceTab = 0, pictureTab = 0;
    int code = 0, name = 0, address = 0, licence = 0, insurer = 0, insurerLookup = 0, insurerName = 0,
        policy = 0, start = 0, expiry = 0;
    int payment = 0, coverage = 0, deductible = 0, limit = 0, premium = 0;
    int photo = 0, photoButton = 0, image = 0;
    int ok = 0, cancel = 0;

    void Reset(bool force = false) override;
    int TakeAccepted() override;

protected:
    void buildControls() override;
    void afterOpen() override;
    void callProcedure(int number) override;

private:
    void choosePhoto();
    void showPhoto(); // loads the picture again only when the path changed
    QString shownPhoto_;
    bool photoShown_ = false;
};

void BrowseChoferes();
void UpdateChoferes();

} // namespace karvento

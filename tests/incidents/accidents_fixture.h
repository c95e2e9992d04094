#pragma once

// The accident, accident-type and picture windows as a user meets them from the frame's menus, with
// picture files of their own.

#include "common/picture_box.h"
#include "incidents_fixture.h"

#include <QFile>
#include <string>
#include <vector>

namespace karvento {

// The frame's items that open the lists.
inline constexpr int AccidentTypesItem = -13, AccidentsItem = -25;

class AccidentsTest : public IncidentsTest {
protected:
    const QString listTitle = "Accidents";
    const QString typesTitle = "Accident types";

    void SetUp() override {
        IncidentsTest::SetUp();
        openData({&data->Access.SINIESTR, &data->Access.IMASIN, &data->Access.TIPSIN});
    }

    // ---- fixtures
    void addType(const char* text) {
        data->TIS.clear();
        data->TIS.DESCRIPCION = text;
        ASSERT_EQ(data->Access.TIPSIN.Insert(), Level::Benign);
    }
    struct Accident {
        const char* vehicle = "";
        const char* driver = "";
        const char* insurer = "";
        const char* type = "";
        const char* place = "";
        const char* description = "";
    };
    // Numbered as the list numbers a new accident; answers its number.
    std::int64_t addAccident(const Accident& a) {
        data->Access.SINIESTR.PrimeRecord();
        data->SIN.UNIDAD = a.vehicle;
        data->SIN.CHOFER = a.driver;
        data->SIN.ASEGURADORA = a.insurer;
        data->SIN.TIPO = a.type;
        data->SIN.LUGAR = a.place;
        data->SIN.DESCRIPCION = a.description;
        EXPECT_EQ(data->Access.SINIESTR.Insert(), Level::Benign);
        return data->SIN.ID.toInt();
    }
    void addPicture(std::int64_t accident, const QString& path, const char* description) {
        data->Access.IMASIN.PrimeRecord();
        data->ISI.SINESTRO = accident;
        data->ISI.ARCHIVO = path.toStdString();
        data->ISI.DESCRIPCION = description;
        ASSERT_EQ(data->Access.IMASIN.Insert(), Level::Benign);
    }
    // Every accident in number order, as "id|type|place".
    std::vector<std::string> accidents() {
        return stored(data->Access.SINIESTR, data->SIN.KEYID, data->SIN.ID, data->SIN.TIPO, data->SIN.LUGAR);
    }
    // Every picture in number order, as "accident|file|description".
    std::vector<std::string> pictures() {
        return stored(data->Access.IMASIN, data->ISI.KEYID, data->ISI.SINESTRO, data->ISI.ARCHIVO,
                      data->ISI.DESCRIPCION);
    }
    std::vector<std::string> types() {
        std::vector<std::string> texts;
        data->TIS.clear();
        data->Access.TIPSIN.Set(data->TIS.KEYDESCRIPCION);
        while (data->Access.TIPSIN.Next() == Level::Benign)
            texts.push_back(data->TIS.DESCRIPCION.text());
        return texts;
    }

    // ---- the windows
    void openList() {
        pick(AccidentsItem);
        ASSERT_NE(list(listTitle), nullptr);
    }
    BrowseBox* pictureList(const QString& form) const { return named<BrowseBox>(form, "BRW4"); }
    PictureBox* picture(const QString& title) const {
        return named<PictureBox>(title, "?ISI:ARCHIVO:Picture");
    }
    // The picture form opened over the accident form: both read "New record" or "Change record".
    bool pictureFormOpen(const QString& title) const { return picture(title) != nullptr; }
    // A picture added from the form's Pictures tab: the file chosen with "...", a description, OK.
    void addPictureThrough(const QString& form, const QString& path, const QString& description) {
        press(form, "?Insert:BRW4");
        ASSERT_TRUE(pictureFormOpen(newForm));
        dialogs.answers = {path};
        press(newForm, "?ISI:ARCHIVO:File");
        typeIn(newForm, "ISI:DESCRIPCION", description);
        press(newForm, "?OK");
        ASSERT_FALSE(pictureFormOpen(newForm));
    }
};

} // namespace karvento

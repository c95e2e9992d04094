#pragma once

// The ticket, reason and log windows as a user meets them from the frame's menus, over tables written
// and read through a second connection.

#include "catalogues/form_window_fixture.h"
#include "runtime/clock_time.h"
#include "runtime/date.h"

#include <QPlainTextEdit>
#include <string>
#include <vector>

namespace karvento {

// The frame's items that open the lists.
inline constexpr int ReasonsItem = -12, TicketsItem = -23, LogItem = -24;

class IncidentsTest : public FormWindowTest {
protected:
    const QString newForm = "New record";
    const QString changeForm = "Change record";

    void SetUp() override {
        FormWindowTest::SetUp();
        openData(
            {&data->Access.UNIDADES, &data->Access.INFRACCI, &data->Access.MOTIVOS, &data->Access.BITACORA});
    }

    // ---- fixtures
    void addVehicle(const char* code, const char* description) {
        data->UNI.clear();
        data->UNI.CLAVE = code;
        data->UNI.DESCRIPCION = description;
        ASSERT_EQ(data->Access.UNIDADES.Insert(), Level::Benign);
    }
    void addReason(const char* text) {
        data->MOT.clear();
        data->MOT.DESCRIPCION = text;
        ASSERT_EQ(data->Access.MOTIVOS.Insert(), Level::Benign);
    }
    // The reasons in the order they were stored.
    std::vector<std::string> reasons() {
        std::vector<std::string> texts;
        data->Access.MOTIVOS.Set();
        while (data->Access.MOTIVOS.Next() == Level::Benign)
            texts.push_back(data->MOT.DESCRIPCION.text());
        return texts;
    }
    std::int64_t count(FileManager& table) {
        std::int64_t n = 0;
        table.Set();
        while (table.Next() == Level::Benign)
            ++n;
        return n;
    }

    // ---- the windows
    QComboBox* combo(const QString& title, const QString& name) const {
        return named<QComboBox>(title, name);
    }
    static QStringList rowsOf(QComboBox* c) {
        QStringList rows;
        for (int i = 0; i < c->count(); ++i)
            rows << c->itemText(i);
        return rows;
    }
    QString memoText(const QString& title, const QString& name) const {
        auto* memo = named<QPlainTextEdit>(title, name);
        return memo ? memo->toPlainText() : QString("<none>");
    }
};

} // namespace karvento

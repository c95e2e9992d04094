/*
 * Gives form tests a fixture over WindowTest. SetUp installs per-thread sessions on the test
 * folder, swaps in scripted message boxes and opens a second Session, `other`, which writes
 * fixtures and reads back what forms stored; TearDown undoes these. Each open* helper runs a
 * form's body through `s.start`: the body's own session reads or primes the record, sets
 * GlobalRequest and runs the window, which stays published in `form`, `ticket` or `shown` while
 * Run lasts. `ended` is set once the table has closed. Tests then drive the live window with
 * focus, type, key and click, each of which pumps so its events are handled before the next check.
 */
#pragma once

#include "common/declared_form.h"
#include "common/requests.h"
#include "dictionary/storage_fixture.h"
#include "form_doubles.h"
#include "window_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <memory>

namespace karvento {

// Forms over real tables in a folder of their own, message boxes answered from a script. `other` is a
// second connection to the same tables: it makes the fixtures and reads what the forms wrote.
class FormTest : public WindowTest {
protected:
    testing::ScriptedBoxes boxes;
    // Kept so TearDown can put back whatever message box service was installed before this test.
    MessageBoxService* previousBoxes = nullptr;
    std::unique_ptr<Session> other;
    // Each of these three points at a window local to a started body, and is valid only while that
    // window's Run is in progress; each is reset to null once Run returns.
    formtest::DriverForm* form = nullptr;
    formtest::TicketForm* ticket = nullptr;
    DeclaredForm* shown = nullptr; // the declared form open now
    // `answer` holds Run's result; `ended` turns true only after the body has closed its table, so
    // a test that asserts it knows the whole body finished.
    std::uint8_t answer = 0;
    bool ended = false;

    void SetUp() override {
        WindowTest::SetUp();
        // Installed before `other` is made and before any form starts, so session() inside a
        // started body works on this same folder.
        installThreadSessions(dir.path().toStdString());
        previousBoxes = setMessageBoxService(&boxes);
        other = std::make_unique<Session>(dir.path().toStdString());
        // Only these four tables are opened on `other`; a test that reads another table through
        // `other` opens it itself.
        for (FileManager* f : {&other->Access.CHOFERES, &other->Access.ASEGURADORAS, &other->Access.TIPSIN,
                               &other->Access.INFRACCI})
            f->Open();
        // Reset so that each test counts pick lists from zero.
        formtest::pickListsOpened = 0;
    }
    void TearDown() override {
        WindowTest::TearDown();
        other.reset();
        setMessageBoxService(previousBoxes);
    }

    // ---- fixtures through the second connection
    void addInsurer(const char* code, const char* name) {
        other->ASE.clear();
        other->ASE.CLAVE = code;
        other->ASE.NOMBRE = name;
        // On failure ASSERT_EQ returns from this helper only; the calling test goes on running.
        ASSERT_EQ(other->Access.ASEGURADORAS.Insert(), Level::Benign);
    }
    void addType(const char* text) {
        other->TIS.clear();
        other->TIS.DESCRIPCION = text;
        ASSERT_EQ(other->Access.TIPSIN.Insert(), Level::Benign);
    }
    void addDriver(const char* code, const char* name, const char* insurer = "", const char* coverage = "") {
        other->CHO.clear();
        other->CHO.CLAVE = code;
        other->CHO.NOMBRE = name;
        other->CHO.ASEGURADORA = insurer;
        other->CHO.COBERTURA = coverage;
        ASSERT_EQ(other->Access.CHOFERES.Insert(), Level::Benign);
    }
    // The driver as stored now; false when there is none with that code.
    bool readDriver(const char* code) {
        other->CHO.CLAVE = code;
        return other->Access.CHOFERES.Fetch(other->CHO.KEYCLAVE) == Level::Benign;
    }
    // Walks the table from Set() until Next() gives anything but Benign, so an empty table gives
    // 0; it leaves the table's position moved.
    int count(FileManager& table) {
        int n = 0;
        table.Set();
        while (table.Next() == Level::Benign)
            ++n;
        return n;
    }

    // ---- the forms, called as a list calls them: the record read (or primed), then Run
    void openDriver(std::uint8_t request, formtest::DriverFormSetup setup = {}, std::string code = {},
                    std::function<void(DropCombo&)> coverage = {}) {
        // A coverage callback given on its own replaces the one in `setup` before `setup` is
        // copied into the body.
        if (coverage) setup.coverage = std::move(coverage);
        ended = false;
        s.start([this, request, setup, code] {
            Session& t = session();
            t.Relate.CHOFERES.Open();
            t.CHO.CLAVE = code;
            // An insert primes a fresh record; any other request expects the stored driver with
            // `code`, and because that is an EXPECT the form still runs when the fetch fails.
            if (request == InsertRecord)
                t.Access.CHOFERES.PrimeRecord();
            else
                EXPECT_EQ(t.Access.CHOFERES.Fetch(t.CHO.KEYCLAVE), Level::Benign);
            t.GlobalRequest = request;
            formtest::DriverForm window(setup);
            form = &window;
            answer = window.Run();
            form = nullptr;
            t.Relate.CHOFERES.Close();
            ended = true;
        });
        pump();
    }
    // A declared form of the vehicles, run as a list calls it: `prepare` reads or primes the record first.
    void openVehicleForm(std::function<FormDeclaration()> declare, std::uint8_t request,
                         std::function<void(Session&)> prepare) {
        // Picks UNIDADES from whichever session runs the body, not from the test's own session.
        openDeclaredForm([](Session& t) -> RelationManager& { return t.Relate.UNIDADES; }, std::move(declare),
                         request, std::move(prepare));
    }
    // The same over another table.
    void openDeclaredForm(std::function<RelationManager&(Session&)> table,
                          std::function<FormDeclaration()> declare, std::uint8_t request,
                          std::function<void(Session&)> prepare) {
        ended = false;
        s.start([this, table, declare, request, prepare] {
            Session& t = session();
            // Opened before `prepare` runs, so `prepare` can fetch or prime a record in it.
            table(t).Open();
            prepare(t);
            t.GlobalRequest = request;
            DeclaredForm window(declare());
            shown = &window;
            answer = window.Run();
            shown = nullptr;
            table(t).Close();
            ended = true;
        });
        pump();
        // Fails when the form did not come up during pump.
        ASSERT_NE(shown, nullptr);
    }
    void openTicket(FormSettings settings = {}, bool refuseInsert = false) {
        ended = false;
        s.start([this, settings, refuseInsert] {
            Session& t = session();
            t.Relate.INFRACCI.Open();
            EXPECT_EQ(t.Access.INFRACCI.PrimeRecord(), Level::Benign);
            t.GlobalRequest = InsertRecord;
            formtest::TicketForm window(settings, refuseInsert);
            ticket = &window;
            answer = window.Run();
            ticket = nullptr;
            t.Relate.INFRACCI.Close();
            ended = true;
        });
        pump();
    }

    // ---- what a user does
    void focus(QWidget* w) {
        // Pumps after activating and again after setFocus, so both events are delivered before any
        // key is sent.
        w->window()->activateWindow();
        pump();
        w->setFocus();
        pump();
    }
    // Types into an entry (or a drop combo's entry part), replacing what it showed.
    void type(QWidget* w, const QString& text) {
        focus(w);
        // Prefers the focus widget because focus may land inside `w`, as in a drop combo's entry;
        // it falls back to `w` when nothing has focus.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : w;
        if (auto* entry = qobject_cast<QLineEdit*>(target)) entry->selectAll();
        if (auto* combo = qobject_cast<QComboBox*>(target)) combo->lineEdit()->selectAll();
        // Delete clears the selected text, so the characters that follow replace what was shown.
        key(Qt::Key_Delete);
        for (QChar c : text) {
            // Key code 0 with text carries only the character; each one goes to the current focus
            // widget, and events are pumped once, after the last.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(QApplication::focusWidget(), &press);
        }
        pump();
    }
    void key(int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, code, modifiers);
        QApplication::sendEvent(QApplication::focusWidget(), &press);
        pump();
    }
    void click(QWidget* w) {
        // An unchecked cast: `w` must be a button.
        static_cast<QAbstractButton*>(w)->click();
        pump();
    }
    // Both helpers go through `form`, so they work only while a DriverForm is running.
    QWidget* at(int control) const { return form->widget(control); }
    QString text(int control) const { return static_cast<QLineEdit*>(at(control))->text(); }
    std::vector<std::string> titles() const { return boxes.titles(); }
};

} // namespace karvento

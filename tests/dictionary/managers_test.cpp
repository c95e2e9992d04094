/*
 * Exercises the file and relation managers on a fresh data folder per test, which the StorageTest
 * fixture creates and removes. Each test builds one or more Sessions on that folder, opens tables
 * through Relate or Access, and then checks three things: the returned levels, the boxes recorded
 * by the scripted message box service, and the rows read back. Two Sessions on one folder stand
 * for two workstations sharing the files. A table must be opened before it is used; otherwise the
 * call is treated as a program error.
 */
#include "storage_fixture.h"

#include <memory>
#include <sqlite3.h>
#include <sys/stat.h>

using namespace karvento;
using karvento::testing::rawSql;
using karvento::testing::StorageTest;

namespace {

// Counts every stored row of table T, as the other tests use count({}) for totals, opening the
// table's file manager for the count and closing it again afterwards.
template <class T> std::int64_t rows(Session& t) {
    FileManager& f = t.access(tableDef<T>());
    f.Open();
    f.UseFile();
    std::int64_t n = f.file().count({});
    f.Close();
    return n;
}

} // namespace

class Managers : public StorageTest {};

TEST_F(Managers, AutomaticNumberingStartsAtOneAndReusesTheFreedHighest) {
    Session t(dir.string());
    t.Relate.CARGAS.Open();
    // Priming stores a row under the next number and leaves that number pending until Insert or
    // CancelAutoInc.
    ASSERT_EQ(t.Access.CARGAS.PrimeRecord(), 0);
    EXPECT_EQ(t.CAR.FOLIO.toInt(), 1);
    t.CAR.UNIDAD = "U1";
    ASSERT_EQ(t.Access.CARGAS.Insert(), 0); // stores over the pending number
    EXPECT_FALSE(t.Access.CARGAS.numberPending());
    ASSERT_EQ(t.Access.CARGAS.PrimeRecord(), 0);
    EXPECT_EQ(t.CAR.FOLIO.toInt(), 2);
    // Cancelling deletes the primed row 2, so one row remains. The next prime hands out 2 again
    // because the freed number was the highest.
    ASSERT_EQ(t.Access.CARGAS.CancelAutoInc(), 0);
    EXPECT_EQ(rows<CARGAS>(t), 1);
    ASSERT_EQ(t.Access.CARGAS.PrimeRecord(), 0);
    EXPECT_EQ(t.CAR.FOLIO.toInt(), 2);
    // Numbering, storing and cancelling show no box at all.
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(Managers, TwoSessionsNumberingAtOnceGetDifferentNumbersAndSeeThePreparedRecord) {
    Session a(dir.string()), b(dir.string());
    a.Relate.PEDIDOS.Open();
    b.Relate.PEDIDOS.Open();
    a.PED.clear();
    a.PED.CLIENTE = "C1"; // a preset field
    // With true the fields already in the buffer are kept, so the primed row 1 is stored carrying
    // CLIENTE C1 while b primes 2 beside it.
    ASSERT_EQ(a.Access.PEDIDOS.PrimeRecord(true), 0);
    ASSERT_EQ(b.Access.PEDIDOS.PrimeRecord(), 0);
    EXPECT_EQ(a.PED.FOLIO.toInt(), 1);
    EXPECT_EQ(b.PED.FOLIO.toInt(), 2);
    b.PED.FOLIO = 1;
    ASSERT_EQ(b.Access.PEDIDOS.Fetch(b.PED.KEYFOLIO), 0); // the other's prepared record, as preset
    EXPECT_EQ(b.PED.CLIENTE.text(), "C1");
    // Cancelling removes a's primed row, so b can no longer fetch number 1.
    ASSERT_EQ(a.Relate.PEDIDOS.CancelAutoInc(), 0);
    b.PED.FOLIO = 1;
    EXPECT_NE(b.Access.PEDIDOS.Fetch(b.PED.KEYFOLIO), 0);
}

// Another workstation deletes the accident primed for a form (number 4 of four), and may prime and store
// its own in the same row under the same number. The form's save never writes over it: it adds a new
// record under the next free number and names it; its cancel deletes nothing that is not its own.
TEST_F(Managers, APrimedRecordGoneOrReplacedIsNeverWrittenOver) {
    // Each case has b store rows 1 to 3 while a primes 4; b then deletes 4 and, when replaced,
    // stores its own record under 4. In replaced-save, 4 is taken by B's, so a's record goes in as
    // 5. In gone-save, 4 is free again and a's record goes in as 4.
    const struct {
        const char* name;
        bool replaced, save;
        std::vector<std::string> stored; // "id|place", in number order
        int given;                       // the number the form's accident went in under; 0 none
    } cases[] = {
        {"replaced-save", true, true, {"1|", "2|", "3|", "4|B's", "5|A's"}, 5},
        {"gone-save", false, true, {"1|", "2|", "3|", "4|A's"}, 4},
        {"replaced-cancel", true, false, {"1|", "2|", "3|", "4|B's"}, 0},
        {"gone-cancel", false, false, {"1|", "2|", "3|"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per case so the single-box check counts only this case's boxes.
        boxes.shown.clear();
        // A separate folder per case makes numbering start at 1 each time.
        const std::filesystem::path folder = dir / c.name;
        std::filesystem::create_directories(folder);
        Session a(folder.string()), b(folder.string());
        a.Relate.SINIESTR.Open();
        b.Relate.SINIESTR.Open();
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(b.Access.SINIESTR.PrimeRecord(), 0);
            ASSERT_EQ(b.Access.SINIESTR.Insert(), 0);
        }
        ASSERT_EQ(a.Access.SINIESTR.PrimeRecord(), 0);
        ASSERT_EQ(a.SIN.ID.toInt(), 4);
        b.SIN.ID = 4;
        ASSERT_EQ(b.Access.SINIESTR.Fetch(b.SIN.KEYID), 0);
        // Delete(false) deletes without asking; Delete(true) asks first, as the declined-delete
        // test shows.
        ASSERT_EQ(b.Relate.SINIESTR.Delete(false), 0);
        if (c.replaced) {
            ASSERT_EQ(b.Access.SINIESTR.PrimeRecord(), 0);
            ASSERT_EQ(b.SIN.ID.toInt(), 4);
            // B's new record takes the very row a primed, so the row id alone cannot tell a that
            // the record is still its own.
            ASSERT_EQ(b.Access.SINIESTR.rowid(), a.Access.SINIESTR.primed()->rowid) << "the same row";
            b.SIN.LUGAR = "B's";
            ASSERT_EQ(b.Access.SINIESTR.Insert(), 0);
        }
        a.SIN.LUGAR = "A's";
        if (c.save) {
            EXPECT_EQ(a.Access.SINIESTR.Insert(), 0);
            EXPECT_EQ(a.SIN.ID.toInt(), c.given);
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].title, "Stored under another number");
            EXPECT_EQ(boxes.shown[0].text, "Record 4 of SINIESTR.DTK was deleted or replaced at another "
                                           "workstation meanwhile. What you entered was stored as a new "
                                           "record, number " +
                                               std::to_string(c.given) + ".");
        } else {
            EXPECT_EQ(a.Relate.SINIESTR.CancelAutoInc(), 0);
            EXPECT_TRUE(boxes.shown.empty());
        }
        // Whether a saved or cancelled, no number stays pending.
        EXPECT_FALSE(a.Access.SINIESTR.numberPending());
        std::vector<std::string> stored;
        b.SIN.clear();
        // With a blank buffer the key positions at the start, so Next reads every row in number
        // order.
        b.Access.SINIESTR.Set(b.SIN.KEYID);
        while (b.Access.SINIESTR.Next() == 0)
            stored.push_back(b.SIN.ID.text() + "|" + b.SIN.LUGAR.text());
        EXPECT_EQ(stored, c.stored);
    }
}

TEST_F(Managers, AChangeByAnotherSessionIsRefusedAndItsVersionShown) {
    Session a(dir.string()), b(dir.string());
    a.Relate.CHOFERES.Open();
    b.Relate.CHOFERES.Open();
    a.CHO.CLAVE = "CH1";
    a.CHO.NOMBRE = "Ana";
    ASSERT_EQ(a.Access.CHOFERES.Insert(), 0);
    b.CHO.CLAVE = "CH1";
    ASSERT_EQ(b.Access.CHOFERES.Fetch(b.CHO.KEYCLAVE), 0);
    b.CHO.NOMBRE = "Beto";
    ASSERT_EQ(b.Relate.CHOFERES.Update(), 0);
    a.CHO.NOMBRE = "Carla";
    // With true, the refused update loads the version stored by b into a's buffer and shows it.
    EXPECT_EQ(a.Relate.CHOFERES.Update(true), Level::Notify);
    EXPECT_EQ(a.CHO.NOMBRE.text(), "Beto");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "Registro no Actualizado");
    // The update succeeds because a's buffer now holds b's stored version as the one last read.
    a.CHO.NOMBRE = "Carla"; // now over the version just shown
    EXPECT_EQ(a.Relate.CHOFERES.Update(false), 0);
    b.CHO.NOMBRE = "Dora";
    EXPECT_EQ(b.Relate.CHOFERES.Update(false), Level::Notify);
    EXPECT_EQ(boxes.shown.back().title, "Registro no fue Actualizado"); // message 7
}

// Each cascading relation: the parent's delete takes its children and leaves other parents' children.
TEST_F(Managers, EachCascadeDeletesTheChildrenOfItsParentOnly) {
    // Each case pairs a parent's key field with the child field that links to it.
    struct Case {
        const char* parent;
        const char* parentField;
        const char* child;
        const char* childField;
    } cases[] = {{"AGENCIAS", "AGE:CLAVE", "CONTACAGENCIA", "CONAG:CLAVE"},
                 {"PEDIDOS", "PED:FOLIO", "DATOSPEDIDO", "DAT:FOLIO"},
                 {"REPARACIONES", "REP:FOLIO", "PIEZAS", "PIE:FOLIO"},
                 {"SINIESTR", "SIN:ID", "IMASIN", "ISI:SINESTRO"},
                 {"VIAJES", "VIA:REFERENCIA", "ENTREGAS", "ENT:REFERENCIA"},
                 {"UNIDADES", "UNI:CLAVE", "CARGAS", "CAR:UNIDAD"}};
    Session t(dir.string());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parent);
        const TableDef& parent = *findTable(c.parent);
        const TableDef& child = *findTable(c.child);
        RelationManager& relate = t.relate(parent);
        relate.Open();
        FileManager& kids = t.access(child);
        kids.Open();
        Record& p = t.buffer(parent);
        Record& k = t.buffer(child);
        RecordImage first;
        // Parents 7 and 8 get three children each. Deleting 7 must then leave the three children
        // of 8 and one parent.
        for (int value : {7, 8}) {
            p.clear();
            p.find(c.parentField)->assign(std::int64_t{value}); // numbered parents take their own number
            ASSERT_EQ(t.access(parent).Insert(), 0);
            // The image of parent 7 is kept because the buffer ends up holding parent 8; it is
            // restored to fetch and delete 7.
            if (value == 7) first = p.image();
            for (int i = 0; i < 3; ++i) {
                k.clear();
                k.find(c.childField)->assign(*p.find(c.parentField));
                ASSERT_EQ(kids.Insert(), 0);
            }
        }
        p.restore(first);
        // This finds the parent key built on the linked field, so the fetch positions on parent 7
        // by that field.
        const Key* key = nullptr;
        for (int i = 0; i < p.keyCount(); ++i)
            if (p.key(i).def().field == parent.findField(c.parentField)->index) key = &p.key(i);
        ASSERT_NE(key, nullptr);
        ASSERT_EQ(t.access(parent).Fetch(*key), 0);
        ASSERT_EQ(relate.Delete(false), 0);
        EXPECT_EQ(kids.file().count({}), 3);
        EXPECT_EQ(t.access(parent).file().count({}), 1);
        kids.Close();
        relate.Close();
    }
    EXPECT_TRUE(boxes.shown.empty());
}

// The repair's FOLIO is the only relation that cascades on update, so changing it rewrites the
// FOLIO of its part lines.
TEST_F(Managers, ARepairNumberChangeMovesItsPartLines) {
    Session t(dir.string());
    t.Relate.REPARACIONES.Open();
    t.Access.PIEZAS.Open();
    ASSERT_EQ(t.Access.REPARACIONES.PrimeRecord(), 0);
    ASSERT_EQ(t.Access.REPARACIONES.Insert(), 0);
    for (int i = 0; i < 2; ++i) {
        t.PIE.clear();
        t.PIE.FOLIO = t.REP.FOLIO;
        ASSERT_EQ(t.Access.PIEZAS.Insert(), 0);
    }
    t.REP.FOLIO = 50;
    ASSERT_EQ(t.Relate.REPARACIONES.Update(), 0);
    t.PIE.clear();
    t.PIE.FOLIO = 50;
    t.Access.PIEZAS.Set(t.PIE.KEYFOLIO);
    int moved = 0;
    // The scan stops at the first line under another number, so only lines now under 50 are
    // counted.
    while (t.Access.PIEZAS.Next() == 0 && t.PIE.FOLIO.toInt() == 50)
        ++moved;
    EXPECT_EQ(moved, 2);
}

// A child that cannot be deleted aborts the cascade partway. The test expects everything undone:
// all four loads and the vehicle remain, and a box names the child's file.
TEST_F(Managers, AFailingChildRollsBackTheWholeDelete) {
    Session t(dir.string());
    t.Relate.UNIDADES.Open();
    t.Access.CARGAS.Open();
    t.UNI.CLAVE = "U1";
    ASSERT_EQ(t.Access.UNIDADES.Insert(), 0);
    for (int i = 0; i < 4; ++i) {
        t.CAR.clear();
        t.CAR.UNIDAD = "U1";
        ASSERT_EQ(t.Access.CARGAS.Insert(), 0);
    }
    // The trigger refuses to delete the load numbered 3, one of the four children.
    rawSql(dir / "CARGAS.DTK", "CREATE TRIGGER held BEFORE DELETE ON CARGAS WHEN old.FOLIO = 3 "
                               "BEGIN SELECT RAISE(ABORT, 'held'); END;");
    t.UNI.CLAVE = "U1";
    ASSERT_EQ(t.Access.UNIDADES.Fetch(t.UNI.KEYCLAVE), 0);
    EXPECT_EQ(t.Relate.UNIDADES.Delete(false), Level::Notify);
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown.back().title, "Registro no fue Borrado");
    EXPECT_NE(boxes.shown.back().text.find("CARGAS.DTK"), std::string::npos);
    EXPECT_EQ(t.Access.CARGAS.file().count({}), 4);
    EXPECT_EQ(t.Access.UNIDADES.file().count({}), 1);
}

// A vehicle with an empty code and a load with no vehicle must not be linked by their equal blank
// values.
TEST_F(Managers, DeclinedDeleteAndBlankLinkDeleteNoChild) {
    Session t(dir.string());
    t.Relate.UNIDADES.Open();
    t.Access.CARGAS.Open();
    t.UNI.CLAVE = ""; // a vehicle saved without code
    ASSERT_EQ(t.Access.UNIDADES.Insert(), 0);
    t.CAR.clear(); // a fuel load without vehicle
    ASSERT_EQ(t.Access.CARGAS.Insert(), 0);
    boxes.answers = {ButtonNo};
    // The scripted No cancels the delete. The next Delete(true) finds no answers left, so it takes
    // the box's default button and deletes.
    EXPECT_EQ(t.Relate.UNIDADES.Delete(true), Level::Cancel);
    EXPECT_EQ(t.Access.UNIDADES.file().count({}), 1);
    EXPECT_EQ(t.Relate.UNIDADES.Delete(true), 0);
    EXPECT_EQ(t.Access.UNIDADES.file().count({}), 0);
    // The load with blank UNIDAD survives the cascade.
    EXPECT_EQ(t.Access.CARGAS.file().count({}), 1);
}

TEST_F(Managers, AMissingFileIsCreatedSilentlyAndAReadOnlyFileOpensAfterMessage2) {
    {
        Session t(dir.string());
        t.Relate.TALLERES.Open();
        t.TAL.CLAVE = "T1";
        ASSERT_EQ(t.Access.TALLERES.Insert(), 0);
    }
    // The first open creates the missing file without any box.
    EXPECT_TRUE(boxes.shown.empty());
    ASSERT_EQ(::chmod((dir / "TALLERES.DTK").c_str(), 0444), 0);
    Session t(dir.string());
    t.Relate.TALLERES.Open();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "Acceso Denegado");
    EXPECT_EQ(boxes.shown[0].text, "No pudo obtener acceso de escritura en Tabla TALLERES.DTK");
    // After message 2 the table opens read-only: fetching works, storing fails with a box, and
    // nothing terminates.
    EXPECT_TRUE(t.Access.TALLERES.readOnly());
    t.TAL.CLAVE = "t1";
    // The lowercase code finds T1, so the key compares without regard to case.
    EXPECT_EQ(t.Access.TALLERES.Fetch(t.TAL.KEYCLAVE), 0);
    t.TAL.CLAVE = "T2";
    EXPECT_NE(t.Access.TALLERES.Insert(), 0);
    EXPECT_EQ(boxes.shown.back().title, "Error en Agregar");
    EXPECT_TRUE(terminated.empty());
}

TEST_F(Managers, DamagedKeysAreRebuiltAfterMessage30) {
    {
        Session t(dir.string());
        t.Relate.CLIENTES.Open();
        t.CLI.CLAVE = "C1";
        ASSERT_EQ(t.Access.CLIENTES.Insert(), 0);
    }
    // Dropping the index makes the next open report the key as damaged and rebuild it.
    rawSql(dir / "CLIENTES.DTK", "DROP INDEX CLIENTES_KEYCLAVE;");
    Session t(dir.string());
    t.Relate.CLIENTES.Open();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "CLIENTES.DTK : Clave inválida. Clave debe ser reconstruida.");
    t.CLI.CLAVE = "c1";
    // Storing c1 beside C1 is refused as a duplicate, which shows that the rebuilt index is unique
    // and ignores case.
    EXPECT_NE(t.Access.CLIENTES.Insert(), 0); // the unique key works again
    EXPECT_EQ(boxes.shown.back().title, "Error Clave Duplicada");
    EXPECT_TRUE(terminated.empty());
}

TEST_F(Managers, UsingATableNotOpenedIsAProgramError) {
    Session t(dir.string());
    // Fetching before Open returns Fatal, and the termination hook receives 42; the fixture
    // records it instead of ending the run.
    EXPECT_EQ(t.Access.MOTIVOS.Fetch(t.MOT.KEYDESCRIPCION), Level::Fatal);
    ASSERT_EQ(terminated, std::vector<int>{42});
    EXPECT_EQ(boxes.shown[0].text, "Se ha intentado utilizar la tabla (MOTIVOS.DTK) antes de estar ABIERTA  "
                                   "Press OK to end this application");
}

// A part line the store refuses to move: message 28 names the lines' file, and neither the repair's new
// number nor any line's is kept.
TEST_F(Managers, APartLineThatCannotMoveKeepsTheRepairsNumber) {
    Session t(dir.string());
    t.Relate.REPARACIONES.Open();
    t.Access.PIEZAS.Open();
    ASSERT_EQ(t.Access.REPARACIONES.PrimeRecord(), 0);
    ASSERT_EQ(t.Access.REPARACIONES.Insert(), 0);
    const std::int64_t folio = t.REP.FOLIO.toInt();
    t.PIE.clear();
    t.PIE.FOLIO = t.REP.FOLIO;
    ASSERT_EQ(t.Access.PIEZAS.Insert(), 0);
    // The injected fault makes the update of a PIEZAS row fail with the given text, so the cascade
    // of the new FOLIO cannot complete.
    storage::injectWriteFaults("PIEZAS", storage::WriteKind::Update, 1, "disco lleno");
    t.REP.FOLIO = 50;
    // The repair's own change and its lines' moves are undone together, so neither number 50 is
    // kept.
    EXPECT_EQ(t.Relate.REPARACIONES.Update(), Level::User);
    // Faults are cleared before the fetches below so these reads and later writes are unaffected.
    storage::clearInjectedWriteFaults();
    ASSERT_EQ(boxes.titles(), std::vector<std::string>{"Registro no fue Actualizado"});
    EXPECT_NE(boxes.shown[0].text.find("PIEZAS.DTK"), std::string::npos) << boxes.shown[0].text;
    EXPECT_NE(boxes.shown[0].text.find("disco lleno"), std::string::npos);
    t.REP.FOLIO = folio;
    EXPECT_EQ(t.Access.REPARACIONES.Fetch(t.REP.KEYFOLIO), 0) << "the old number stays";
    t.PIE.clear();
    t.PIE.FOLIO = folio;
    EXPECT_EQ(t.Access.PIEZAS.Fetch(t.PIE.KEYFOLIO), 0) << "the line stays on it";
}

// A record stored with a field of another table's record written beside it: one transaction, and of the
// other record only that field, so another session's change to the rest of it stays.
class InsertBeside : public Managers {
protected:
    // The sessions are built in SetUp, after the base fixture has created dir. They are destroyed
    // in TearDown, before the base removes the folder.
    std::unique_ptr<Session> own, another;

    // Both sessions open the same tables. The other session stores vehicle U1 (Pickup, 100 km),
    // and own primes a load, so every test starts with load number 1 pending.
    void SetUp() override {
        Managers::SetUp();
        own = std::make_unique<Session>(dir.string());
        another = std::make_unique<Session>(dir.string());
        Session& t = *own;
        Session& other = *another;
        for (Session* s : {&t, &other}) {
            s->Relate.CARGAS.Open();
            s->Access.UNIDADES.Open();
        }
        other.UNI.CLAVE = "U1";
        other.UNI.DESCRIPCION = "Pickup";
        other.UNI.KILOMETRAJE = 100;
        ASSERT_EQ(other.Access.UNIDADES.Insert(), 0);
        ASSERT_EQ(t.Access.CARGAS.PrimeRecord(), 0);
    }
    void TearDown() override {
        // Faults are cleared first so that a test that stops with a fault still injected cannot
        // affect teardown or later tests.
        storage::clearInjectedWriteFaults();
        own.reset();
        another.reset();
        Managers::TearDown();
    }
    // The field list passed to Insert pairs the vehicle's CLAVE with the load's UNIDAD and its
    // KILOMETRAJE with the load's reading. As the tests show, the matching vehicle's mileage is
    // written in the same transaction.
    int storeLoad(const char* vehicle, int reading) {
        Session& t = *own;
        t.CAR.UNIDAD = vehicle;
        t.CAR.KILOMETRAJE_ACTUAL = reading;
        return t.Access.CARGAS.Insert(
            {{&t.UNI.CLAVE, &t.CAR.UNIDAD, &t.UNI.KILOMETRAJE, &t.CAR.KILOMETRAJE_ACTUAL}});
    }
    // The vehicle and the first fuel load as stored, read by the other session.
    std::string vehicle() {
        Session& other = *another;
        other.UNI.CLAVE = "U1";
        // A fetch that returns anything but zero means the record is absent.
        if (other.Access.UNIDADES.Fetch(other.UNI.KEYCLAVE)) return "none";
        return other.UNI.DESCRIPCION.text() + "|" + other.UNI.KILOMETRAJE.text();
    }
    std::string load() {
        Session& other = *another;
        other.CAR.FOLIO = 1;
        if (other.Access.CARGAS.Fetch(other.CAR.KEYFOLIO)) return "none";
        return other.CAR.UNIDAD.text() + "|" + other.CAR.KILOMETRAJE_ACTUAL.text();
    }
};

TEST_F(InsertBeside, TheOtherRecordKeepsWhatAnotherSessionSavedMeanwhile) {
    Session& other = *another;
    other.UNI.CLAVE = "U1";
    ASSERT_EQ(other.Access.UNIDADES.Fetch(other.UNI.KEYCLAVE), 0);
    other.UNI.DESCRIPCION = "Pickup roja";
    ASSERT_EQ(other.Relate.UNIDADES.Update(false), 0);
    // Only the mileage of the vehicle is written, so the other session's new description stays;
    // lowercase u1 still matches U1.
    EXPECT_EQ(storeLoad("u1", 250), 0) << "the key ignores case";
    EXPECT_EQ(vehicle(), "Pickup roja|250");
    EXPECT_EQ(load(), "u1|250");
    EXPECT_FALSE(own->Access.CARGAS.numberPending());
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(InsertBeside, NoRecordMatchingWritesNothingElse) {
    // With no vehicle U9 the load is stored and no other record changes.
    EXPECT_EQ(storeLoad("U9", 250), 0);
    EXPECT_EQ(vehicle(), "Pickup|100");
    EXPECT_EQ(load(), "U9|250");
    EXPECT_TRUE(boxes.shown.empty());
}

// Either write failing leaves both records as they were; the numbered record is still to be stored, and
// stores once the failure is gone.
TEST_F(InsertBeside, AFailingWriteStoresNeither) {
    // The CARGAS case also injects an Update fault because the load's row already exists from
    // priming, as the check of load() reading "|0" shows.
    const struct {
        const char* table;
        const char* title;
        const char* file;
    } cases[] = {{"UNIDADES", "Registro no fue Actualizado", "UNIDADES.DTK"},
                 {"CARGAS", "Error en Agregar", "disco lleno"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        boxes.shown.clear();
        storage::injectWriteFaults(c.table, storage::WriteKind::Update, 1, "disco lleno");
        EXPECT_EQ(storeLoad("U1", 250), Level::Notify);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].title, c.title);
        EXPECT_NE(boxes.shown[0].text.find(c.file), std::string::npos) << boxes.shown[0].text;
        EXPECT_EQ(vehicle(), "Pickup|100");
        // The pending row is left as primed, with a blank vehicle and a zero reading.
        EXPECT_EQ(load(), "|0") << "the record as numbered";
        EXPECT_TRUE(own->Access.CARGAS.numberPending());
    }
    // The same pending number stores once no fault is in the way, together with the vehicle's
    // mileage.
    EXPECT_EQ(storeLoad("U1", 250), 0);
    EXPECT_EQ(vehicle(), "Pickup|250");
    EXPECT_EQ(load(), "U1|250");
}

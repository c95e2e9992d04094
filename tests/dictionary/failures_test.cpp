/*
 * Exercises how the storage layer reports failures through the fixture's message boxes. Triggers
 * and injected write faults make numbering and deletes fail, and foreign SQLite connections hold
 * locks. The tests check which boxes appear, what their answers lead to and that the data stays
 * unchanged. Further tests cover saved buffers and positions, per-session buffers, quick scans and
 * reads that meet another connection's lock.
 */
#include "platform/fiber_message_box.h"
#include "storage_fixture.h"

#include <cstdlib>
#include <sqlite3.h>

using namespace karvento;
using karvento::testing::rawSql;
using karvento::testing::StorageTest;

class Failures : public StorageTest {};

TEST_F(Failures, NumberingThatKeepsFailingAsksMessage35AndLeavesTheBufferAsItWas) {
    Session t(dir.string());
    t.Relate.BITACORA.Open();
    // The trigger is added after Open through a separate connection and aborts every insert, so
    // each numbering attempt fails.
    rawSql(dir / "BITACORA.DTK",
           "CREATE TRIGGER refuse BEFORE INSERT ON BITACORA BEGIN SELECT RAISE(ABORT, 'no'); END;");
    t.BIT.UNIDAD = "U1";
    // Yes answers the first retry question and No the second: two boxes, then PrimeRecord gives up
    // with Notify.
    boxes.answers = {ButtonYes, ButtonNo};
    EXPECT_EQ(t.Access.BITACORA.PrimeRecord(true), Level::Notify);
    EXPECT_EQ(boxes.titles(), (std::vector<std::string>{"Error AutoNumeración", "Error AutoNumeración"}));
    EXPECT_EQ(t.BIT.ID.toInt(), 0);
    EXPECT_EQ(t.BIT.UNIDAD.text(), "U1");
    EXPECT_FALSE(t.Access.BITACORA.numberPending());
}

TEST_F(Failures, ARecordThatCannotBeDeletedAsksMessage36) {
    Session t(dir.string());
    t.Relate.TIPSIN.Open();
    t.TIS.DESCRIPCION = "Choque";
    ASSERT_EQ(t.Access.TIPSIN.Insert(), 0);
    rawSql(dir / "TIPSIN.DTK",
           "CREATE TRIGGER keep BEFORE DELETE ON TIPSIN BEGIN SELECT RAISE(ABORT, 'kept'); END;");
    // Each failed delete shows a box answered Ok and then a retry question; Yes tries once more
    // and No gives up, so two tries make four boxes.
    boxes.answers = {ButtonOk, ButtonYes, ButtonOk, ButtonNo};
    EXPECT_EQ(t.Relate.TIPSIN.Delete(false), Level::Notify);
    EXPECT_EQ(boxes.titles(),
              (std::vector<std::string>{"Registro no fue Borrado", "Error en Borrar Registro",
                                        "Registro no fue Borrado", "Error en Borrar Registro"}));
    EXPECT_EQ(t.Access.TIPSIN.file().count({}), 1);
}

// Nobody answers the boxes of an unattended run: a retry question is answered Yes once, and when the
// repeat fails too it is answered No, so the failure is reported instead of being tried for ever.
TEST_F(Failures, AnUnattendedRetryGivesUpAfterTheFirstRepeat) {
    boxes.unattended = true;
    Session t(dir.string());
    t.Relate.TIPSIN.Open();
    t.TIS.DESCRIPCION = "Choque";
    ASSERT_EQ(t.Access.TIPSIN.Insert(), 0);
    // Faults are injected on TIPSIN deletes so that each attempt fails, however often it is
    // repeated.
    storage::injectWriteFaults("TIPSIN", storage::WriteKind::Delete, 1000, "disco lleno");
    EXPECT_EQ(t.Relate.TIPSIN.Delete(false), Level::Notify);
    storage::clearInjectedWriteFaults();
    EXPECT_EQ(boxes.titles(),
              (std::vector<std::string>{"Registro no fue Borrado", "Error en Borrar Registro",
                                        "Registro no fue Borrado", "Error en Borrar Registro"}));
    // Unattended boxes take the default button, which is Yes for the first retry question and No
    // for the second.
    EXPECT_EQ(boxes.shown[1].defaultButton, ButtonYes);
    EXPECT_EQ(boxes.shown[3].defaultButton, ButtonNo);
    EXPECT_EQ(t.Access.TIPSIN.file().count({}), 1);

    boxes.shown.clear();
    t.Relate.BITACORA.Open();
    storage::injectWriteFaults("BITACORA", storage::WriteKind::Insert, 1000, "disco lleno");
    t.BIT.UNIDAD = "U1";
    EXPECT_EQ(t.Access.BITACORA.PrimeRecord(true), Level::Notify);
    storage::clearInjectedWriteFaults();
    EXPECT_EQ(boxes.titles(), (std::vector<std::string>{"Error AutoNumeración", "Error AutoNumeración"}));
    EXPECT_EQ(t.BIT.UNIDAD.text(), "U1");
    // Nothing was stored for the failed numbering.
    EXPECT_EQ(t.Access.BITACORA.file().count({}), 0);

    // Someone at the screen keeps the choice: Yes repeats as often as it is given.
    boxes.unattended = false;
    boxes.shown.clear();
    // Three tries: each failure is an Ok box followed by a question, answered Yes twice and No the
    // third time.
    boxes.answers = {ButtonOk, ButtonYes, ButtonOk, ButtonYes, ButtonOk, ButtonNo};
    storage::injectWriteFaults("TIPSIN", storage::WriteKind::Delete, 1000, "disco lleno");
    EXPECT_EQ(t.Relate.TIPSIN.Delete(false), Level::Notify);
    storage::clearInjectedWriteFaults();
    EXPECT_EQ(boxes.shown.size(), 6u);
    // With someone at the screen, the question keeps Yes as its default even on the third try.
    EXPECT_EQ(boxes.shown[5].defaultButton, ButtonYes);
}

// The same through the program's own boxes in an unattended run: each box is written to the error
// output, and a delete that keeps failing is given up after one repeat.
TEST_F(Failures, TheProgramsUnattendedBoxesGiveUpADeleteThatKeepsFailing) {
    ::setenv("KARVENTO_UNATTENDED", "1", 1);
    // The program's own box service replaces the fixture's, and with KARVENTO_UNATTENDED set it
    // writes each box to standard error instead of waiting.
    FiberMessageBoxes programBoxes;
    setMessageBoxService(&programBoxes);
    Session t(dir.string());
    t.Relate.TIPSIN.Open();
    t.TIS.DESCRIPCION = "Choque";
    ASSERT_EQ(t.Access.TIPSIN.Insert(), 0);
    storage::injectWriteFaults("TIPSIN", storage::WriteKind::Delete, 1000, "disco lleno");
    ::testing::internal::CaptureStderr();
    const int result = t.Relate.TIPSIN.Delete(false);
    const std::string written = ::testing::internal::GetCapturedStderr();
    storage::clearInjectedWriteFaults();
    ::unsetenv("KARVENTO_UNATTENDED");
    EXPECT_EQ(result, Level::Notify);
    std::vector<std::string> lines;
    // The part of each captured line up to its first colon is taken as a box title.
    for (std::size_t at = 0, end; (end = written.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(written.substr(at, written.find(':', at) - at));
    EXPECT_EQ(lines, (std::vector<std::string>{"Registro no fue Borrado", "Error en Borrar Registro",
                                               "Registro no fue Borrado", "Error en Borrar Registro"}));
    EXPECT_EQ(t.Access.TIPSIN.file().count({}), 1);
}

TEST_F(Failures, ATransactionThatCannotBeginWithinTwoSecondsShowsMessage24) {
    // Two sessions on the same directory stand for two workstations.
    Session a(dir.string()), b(dir.string());
    a.Relate.MOTIVOS.Open();
    b.Relate.MOTIVOS.Open();
    a.MOT.DESCRIPCION = "Velocidad";
    ASSERT_EQ(a.Access.MOTIVOS.Insert(), 0);
    b.MOT.DESCRIPCION = "velocidad";
    // The lower-case description finds the record stored as Velocidad, so the key ignores case.
    ASSERT_EQ(b.Access.MOTIVOS.Fetch(b.MOT.KEYDESCRIPCION), 0);
    sqlite3* holder = nullptr; // another workstation holds the file
    ASSERT_EQ(sqlite3_open(a.Access.MOTIVOS.file().path().c_str(), &holder), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock, so b's Update cannot begin its transaction.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    b.MOT.DESCRIPCION = "Exceso de velocidad";
    EXPECT_EQ(b.Relate.MOTIVOS.Update(), Level::Notify);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "Transacción Cancelada");
    EXPECT_NE(boxes.shown[0].text.find("MOTIVOS.DTK"), std::string::npos);
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    // Once the lock is gone, the same Update goes through.
    EXPECT_EQ(b.Relate.MOTIVOS.Update(), 0);
}

TEST_F(Failures, SavedBuffersAndPositionsComeBack) {
    Session t(dir.string());
    t.Relate.DEPARTAMENTOS.Open();
    for (const char* c : {"D1", "D2", "D3"}) {
        t.DEP.CLAVE = c;
        t.DEP.DESCRIPCION = std::string("Depto ") + c;
        ASSERT_EQ(t.Access.DEPARTAMENTOS.Insert(), 0);
    }
    t.DEP.clear();
    // Setting on a blank key places the read before the first record, so Next reads D1.
    t.Access.DEPARTAMENTOS.Set(t.DEP.KEYCLAVE);
    ASSERT_EQ(t.Access.DEPARTAMENTOS.Next(), 0);
    // The saved file holds D1's buffer and the reading position after it; at is D1's position for
    // the later TryReGet.
    SavedFile saved = t.Access.DEPARTAMENTOS.SaveFile();
    FilePosition at = t.Access.DEPARTAMENTOS.Position();
    ASSERT_EQ(t.Access.DEPARTAMENTOS.Next(), 0);
    EXPECT_EQ(t.DEP.CLAVE.text(), "D2");
    EXPECT_FALSE(t.Access.DEPARTAMENTOS.EqualBuffer(saved.buffer));
    // Restoring puts back both the buffer and the position, so the following Next reads D2 again.
    t.Access.DEPARTAMENTOS.RestoreFile(saved);
    EXPECT_TRUE(t.Access.DEPARTAMENTOS.EqualBuffer(saved.buffer));
    ASSERT_EQ(t.Access.DEPARTAMENTOS.Next(), 0); // reading goes on from the restored position
    EXPECT_EQ(t.DEP.CLAVE.text(), "D2");
    t.DEP.clear();
    // TryReGet reads the record at a position taken earlier, whatever has been read since.
    ASSERT_EQ(t.Access.DEPARTAMENTOS.TryReGet(at), 0);
    EXPECT_EQ(t.DEP.CLAVE.text(), "D1");
    t.DEP.CLAVE = "none";
    EXPECT_NE(t.Access.DEPARTAMENTOS.TryFetch(t.DEP.KEYCLAVE), 0);
    EXPECT_EQ(t.DEP.DESCRIPCION.text(), "Depto D1"); // TryFetch keeps the buffer
    EXPECT_NE(t.Access.DEPARTAMENTOS.Fetch(t.DEP.KEYCLAVE), 0);
    EXPECT_TRUE(t.DEP.DESCRIPCION.isBlank()); // Fetch clears it
}

TEST_F(Failures, EachSessionHasItsOwnBuffersAndTheCurrentOneSwitches) {
    Session a(dir.string()), b(dir.string());
    setCurrentSession(&a);
    session().UNI.CLAVE = "A";
    setCurrentSession(&b);
    EXPECT_TRUE(session().UNI.CLAVE.isBlank());
    session().GlobalRequest = 1;
    EXPECT_EQ(a.GlobalRequest, 0);
    // Lookups by table definition answer this session's own members.
    EXPECT_EQ(&b.access(tableDef<UNIDADES>()), &b.Access.UNIDADES);
    EXPECT_EQ(&b.buffer(tableDef<CIUDADES2>()), &b.CIU2);
    // Leaves no current session pointing at a or b, which are destroyed when the test ends.
    setCurrentSession(nullptr);
}

TEST_F(Failures, QuickScanReadsTheSameRecords) {
    Session t(dir.string());
    t.Relate.CARGAS.Open();
    for (int i = 0; i < 150; ++i) {
        t.CAR.clear();
        // Days repeat: i*37 % 100 gives 100 different values for i from 0 to 99 and starts over at
        // 100. So i=0 and i=100 both give 80000, and the order among equal keys is compared too.
        t.CAR.FECHA = 80000 + (i * 37) % 100;
        ASSERT_EQ(t.Access.CARGAS.Insert(), 0);
    }
    auto scan = [&](bool quick) {
        std::vector<std::int64_t> folios;
        t.Relate.CARGAS.SetQuickScan(quick);
        t.CAR.clear();
        t.Access.CARGAS.Set(t.CAR.KEYFECHA);
        while (t.Access.CARGAS.Next() == 0)
            folios.push_back(t.CAR.FOLIO.toInt());
        return folios;
    };
    std::vector<std::int64_t> plain = scan(false);
    EXPECT_EQ(plain.size(), 150u);
    // The quick scan must read the same 150 records in the same order as the plain one.
    EXPECT_EQ(scan(true), plain);
}

TEST_F(Failures, ReadingOnIntoAFileHeldByAnotherWorkstationShowsMessage31) {
    Session t(dir.string());
    t.Relate.TIPGAS.Open();
    for (const char* d : {"Diesel", "Magna"}) {
        t.TIP.DESCRIPCION = d;
        ASSERT_EQ(t.Access.TIPGAS.Insert(), 0);
    }
    t.TIP.clear();
    t.Access.TIPGAS.Set(t.TIP.KEYDESCRIPCION);
    // The first Next has read Diesel; the exclusive lock is taken before the second.
    ASSERT_EQ(t.Access.TIPGAS.Next(), 0);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "TIPGAS.DTK").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(t.Access.TIPGAS.Next(), Level::Notify);
    EXPECT_TRUE(t.Access.TIPGAS.readFailed()) << "a failure, not the end";
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
              "Un registro bloqueado por otra terminal fue encontrado al leer de tabla TIPGAS.DTK .");
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // After the rollback, reading goes on from Diesel to Magna.
    ASSERT_EQ(t.Access.TIPGAS.Next(), 0);
    EXPECT_FALSE(t.Access.TIPGAS.readFailed());
    EXPECT_EQ(t.TIP.DESCRIPCION.text(), "Magna");
    EXPECT_EQ(t.Access.TIPGAS.Next(), Level::Notify);
    EXPECT_FALSE(t.Access.TIPGAS.readFailed()) << "the end is no failure";
}

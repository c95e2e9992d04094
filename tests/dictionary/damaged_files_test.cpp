#include "storage_fixture.h"

#include <fstream>
#include <sqlite3.h>

using namespace karvento;
using karvento::testing::bytesOf;
using karvento::testing::StorageTest;

namespace {

void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A fuel-load file as the program writes it, large enough to span many pages.
void writeFuelLoads(const std::filesystem::path& dir) {
    Session t(dir.string());
    t.Relate.CARGAS.Open();
    t.Access.CARGAS.UseFile();
    ASSERT_TRUE(t.Access.CARGAS.file().begin());
    for (int i = 1; i <= 4000; ++i) {
        t.CAR.clear();
        t.CAR.FOLIO = i;
        t.CAR.FECHA = 80000 + i % 700;
        t.CAR.UNIDAD = "U" + std::to_string(i % 40);
        t.CAR.ESTACION = "E" + std::to_string(i % 20);
        t.CAR.REFERENCIA = "Ticket " + std::to_string(i * 7);
        t.CAR.TIPOGASOLINA = i % 3 ? "Magna" : "Diesel";
        t.CAR.LITROS = std::to_string(20 + i % 60) + ".25";
        ASSERT_EQ(t.Access.CARGAS.Insert(), 0);
    }
    ASSERT_TRUE(t.Access.CARGAS.file().commit());
}

} // namespace

class DamagedFiles : public StorageTest {};

// A file cut short or that is no table file at all: its keys can't be rebuilt, so message 30 is followed
// by message 29, and the file is left exactly as it was found.
TEST_F(DamagedFiles, AFileThatIsNoLongerATableShowsMessages30And29AndIsLeftAsItWas) {
    writeFuelLoads(dir);
    const std::string whole = bytesOf(dir / "CARGAS.DTK");
    ASSERT_GT(whole.size(), 200000u);
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {{"the first half of a real file", whole.substr(0, whole.size() / 2)},
                 {"its first 50 bytes", whole.substr(0, 50)},
                 {"a text file", "FOLIO;FECHA;UNIDAD\n1;2024-01-01;U1\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(dir / "CARGAS.DTK", c.bytes);
        boxes.shown.clear();
        terminated.clear();
        {
            Session t(dir.string());
            EXPECT_EQ(t.Relate.CARGAS.Open(), Level::Fatal);
        }
        EXPECT_EQ(boxes.titles(), (std::vector<std::string>{"Clave Inválida", "Clave no fue reconstruida"}));
        EXPECT_EQ(terminated, std::vector<int>{29});
        EXPECT_EQ(bytesOf(dir / "CARGAS.DTK"), c.bytes);
        EXPECT_FALSE(std::filesystem::exists(dir / "CARGAS.DTK-journal"));
    }
}

// A directory in a table file's place is a file that can't be opened: message 26, for the sealed
// company table as for any other.
TEST_F(DamagedFiles, ADirectoryInPlaceOfATableFileShowsMessage26) {
    for (const char* table : {"LINEAS", "MOTIVOS"}) {
        SCOPED_TRACE(table);
        const TableDef& def = *findTable(table);
        std::filesystem::create_directory(dir / def.fileName);
        boxes.shown.clear();
        terminated.clear();
        {
            Session t(dir.string());
            EXPECT_EQ(t.relate(def).Open(), Level::Fatal);
        }
        ASSERT_EQ(boxes.titles(), std::vector<std::string>{"Error de Acceso"});
        EXPECT_EQ(boxes.shown[0].text.rfind("Archivo (" + def.fileName + ") no pudo ser abierto.", 0), 0u)
            << boxes.shown[0].text;
        EXPECT_EQ(terminated, std::vector<int>{26});
        EXPECT_TRUE(std::filesystem::is_directory(dir / def.fileName));
    }
}

// Another program holds the file under its write lock when a window opens it: after the second try the
// table is used read-only (message 2), its records can be read once the lock is gone, and nothing ends.
TEST_F(DamagedFiles, AFileHeldUnderAnotherProgramsWriteLockOpensReadOnlyAfterMessage2) {
    {
        Session t(dir.string());
        t.Relate.MOTIVOS.Open();
        t.MOT.DESCRIPCION = "Exceso de velocidad";
        ASSERT_EQ(t.Access.MOTIVOS.Insert(), 0);
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "MOTIVOS.DTK").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    Session t(dir.string());
    EXPECT_EQ(t.Relate.MOTIVOS.Open(), Level::Benign);
    ASSERT_EQ(boxes.titles(), std::vector<std::string>{"Acceso Denegado"});
    EXPECT_EQ(boxes.shown[0].text, "No pudo obtener acceso de escritura en Tabla MOTIVOS.DTK");
    EXPECT_TRUE(terminated.empty());
    EXPECT_TRUE(t.Access.MOTIVOS.readOnly());
    t.MOT.DESCRIPCION = "exceso de velocidad";
    EXPECT_NE(t.Access.MOTIVOS.Fetch(t.MOT.KEYDESCRIPCION), Level::Benign) << "still held";
    EXPECT_EQ(boxes.shown.back().title, "Registro NO leido");

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    t.MOT.DESCRIPCION = "exceso de velocidad";
    ASSERT_EQ(t.Access.MOTIVOS.Fetch(t.MOT.KEYDESCRIPCION), Level::Benign);
    EXPECT_EQ(t.MOT.DESCRIPCION.text(), "Exceso de velocidad");
    t.MOT.DESCRIPCION = "Pasarse el alto";
    EXPECT_NE(t.Access.MOTIVOS.Insert(), Level::Benign) << "read-only until the table closes";
    EXPECT_TRUE(terminated.empty());
}

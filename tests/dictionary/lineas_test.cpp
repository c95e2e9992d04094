#include "runtime/storage/sealed_image.h"
#include "storage_fixture.h"
#include "support/file_size_limit.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

using namespace karvento;
using karvento::testing::bytesOf;
using karvento::testing::StorageTest;

namespace {

std::vector<std::string> filesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

class Lineas : public StorageTest {
protected:
    // The company record, stored by a copy that has gone since.
    void storeCompany(const char* empresa, const char* dr) {
        Session t(dir.string());
        t.Relate.LINEAS.Open();
        t.LIN.EMPRESA = empresa;
        t.LIN.DR = dr;
        ASSERT_EQ(t.Access.LINEAS.Insert(), 0);
    }
    // The company records as a fresh reader finds them on disk: "EMPRESA/DR" in key order.
    std::vector<std::string> storedCompanies() {
        std::vector<std::string> out;
        Session r(dir.string());
        r.Relate.LINEAS.Open();
        r.LIN.clear();
        r.Access.LINEAS.Set(r.LIN.KEYEMPRESA);
        while (r.Access.LINEAS.Next() == 0)
            out.push_back(r.LIN.EMPRESA.text() + "/" + r.LIN.DR.text());
        return out;
    }
};

TEST_F(Lineas, TheCompanyFileIsSealedWithTheOwnerPassword) {
    storeCompany("Transportes del Norte", "segunda");
    std::ifstream in(dir / "LINEAS.DTK", std::ios::binary);
    std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(raw.find("Transportes"), std::string::npos);
    EXPECT_EQ(raw.find("SQLite format"), std::string::npos);
    {
        Session t(dir.string());
        t.Relate.LINEAS.Open();
        t.LIN.clear();
        t.Access.LINEAS.Set(t.LIN.KEYEMPRESA);
        ASSERT_EQ(t.Access.LINEAS.Next(), 0);
        EXPECT_EQ(t.LIN.EMPRESA.text(), "Transportes del Norte");
    }
    ::setenv("KARVENTO_OWNER_PASSWORD", "wrong-passwd", 1);
    {
        Session t(dir.string());
        t.Relate.LINEAS.Open();
    }
    ::unsetenv("KARVENTO_OWNER_PASSWORD");
    EXPECT_EQ(terminated, std::vector<int>{26});
    EXPECT_EQ(boxes.shown.back().title, "Error de Acceso");
}

// The key comes from a slow derivation (64 MiB of Argon2id): a run derives it once, not once for creating
// the file and again for every open.
TEST_F(Lineas, TheKeyIsDerivedOnceARun) {
    const int before = storage::keyDerivations();
    storeCompany("Transportes del Norte", "primera");
    EXPECT_EQ(storedCompanies(), std::vector<std::string>{"Transportes del Norte/primera"});
    storeCompany("Fletes del Sur", "segunda");
    EXPECT_EQ(storedCompanies().size(), 2u);
    EXPECT_LE(storage::keyDerivations() - before, 1);
}

// Two copies of the program (or two threads) change the company record: the later store meets the
// earlier one on disk and is refused with message 8 as for any other table, showing the stored version.
TEST_F(Lineas, AStoreAfterAnotherWritersStoreIsRefusedAndShowsTheStoredVersion) {
    storeCompany("Transportes del Norte", "uno");
    Session a(dir.string()), b(dir.string());
    for (Session* s : {&a, &b}) {
        s->Relate.LINEAS.Open();
        s->LIN.EMPRESA = "transportes del norte";
        ASSERT_EQ(s->Access.LINEAS.Fetch(s->LIN.KEYEMPRESA), 0);
    }

    a.LIN.DR = "dos";
    ASSERT_EQ(a.Relate.LINEAS.Update(true), 0);
    b.LIN.DR = "tres";
    EXPECT_EQ(b.Relate.LINEAS.Update(true), Level::Notify);
    EXPECT_EQ(boxes.titles(), std::vector<std::string>{"Registro no Actualizado"});
    EXPECT_EQ(b.LIN.DR.text(), "dos") << "the other writer's version is shown";
    EXPECT_EQ(storedCompanies(), std::vector<std::string>{"Transportes del Norte/dos"});

    b.LIN.DR = "tres"; // typed again over the version shown
    ASSERT_EQ(b.Relate.LINEAS.Update(true), 0);
    EXPECT_EQ(storedCompanies(), std::vector<std::string>{"Transportes del Norte/tres"});
    a.LIN.DR = "cuatro";
    EXPECT_EQ(a.Access.LINEAS.Update(), Level::Notify);
    EXPECT_EQ(boxes.shown.back().title, "Registro no fue Actualizado"); // message 7
    EXPECT_EQ(storedCompanies(), std::vector<std::string>{"Transportes del Norte/tres"});
}

// A copy that read the file before another one added a record adds its own without dropping the other's,
// and a duplicate of it is refused as in any table.
TEST_F(Lineas, AnAddAfterAnotherWritersAddKeepsBothRecords) {
    Session a(dir.string()), b(dir.string());
    a.Relate.LINEAS.Open();
    b.Relate.LINEAS.Open();
    a.LIN.EMPRESA = "Transportes del Norte";
    ASSERT_EQ(a.Access.LINEAS.Insert(), 0);
    b.LIN.EMPRESA = "Fletes del Sur";
    ASSERT_EQ(b.Access.LINEAS.Insert(), 0);
    EXPECT_EQ(storedCompanies(), (std::vector<std::string>{"Fletes del Sur/", "Transportes del Norte/"}));
    a.LIN.EMPRESA = "FLETES DEL SUR";
    EXPECT_NE(a.Access.LINEAS.Insert(), 0);
    EXPECT_EQ(boxes.titles(), std::vector<std::string>{"Error Clave Duplicada"});
    EXPECT_EQ(storedCompanies().size(), 2u);
}

// The disk fills up while the sealed image is written: the failure is reported, no temporary file stays
// behind, the stored record is the one before, and the same change goes through once there is room.
TEST_F(Lineas, AWriteThatRunsOutOfRoomLeavesNoTemporaryFileAndLosesNothing) {
    Session t(dir.string());
    t.Relate.LINEAS.Open();
    t.LIN.EMPRESA = "Transportes del Norte";
    t.LIN.DR = "uno";
    ASSERT_EQ(t.Access.LINEAS.Insert(), 0);
    const std::string before = bytesOf(dir / "LINEAS.DTK");
    {
        FileSizeLimit full(1024);
        t.LIN.DR = "dos";
        EXPECT_EQ(t.Relate.LINEAS.Update(true), Level::User);
        t.LIN.EMPRESA = "Fletes del Sur";
        EXPECT_EQ(t.Access.LINEAS.Insert(), Level::Notify);
    }
    EXPECT_EQ(boxes.titles(), (std::vector<std::string>{"Registro no fue Actualizado", "Error en Agregar"}));
    EXPECT_NE(boxes.shown[0].text.find("LINEAS.DTK"), std::string::npos) << boxes.shown[0].text;
    EXPECT_EQ(filesIn(dir), std::vector<std::string>{"LINEAS.DTK"}) << "no temporary file stays behind";
    EXPECT_EQ(bytesOf(dir / "LINEAS.DTK"), before);
    EXPECT_EQ(storedCompanies(), std::vector<std::string>{"Transportes del Norte/uno"});
    t.LIN.EMPRESA = "Fletes del Sur";
    EXPECT_NE(t.Access.LINEAS.Fetch(t.LIN.KEYEMPRESA), 0) << "the refused record is not seen either";

    t.LIN.EMPRESA = "Transportes del Norte";
    ASSERT_EQ(t.Access.LINEAS.Fetch(t.LIN.KEYEMPRESA), 0);
    t.LIN.DR = "dos";
    EXPECT_EQ(t.Relate.LINEAS.Update(true), 0);
    EXPECT_EQ(storedCompanies(), std::vector<std::string>{"Transportes del Norte/dos"});
}

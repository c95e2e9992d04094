#include "storage_fixture.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

using namespace karvento;
using karvento::testing::StorageTest;

class Lineas : public StorageTest {};

TEST_F(Lineas, TheCompanyFileIsSealedWithTheOwnerPassword) {
    {
        Session t(dir.string());
        t.Relate.LINEAS.Open();
        t.LIN.EMPRESA = "Transportes del Norte";
        t.LIN.DR = "segunda";
        ASSERT_EQ(t.Access.LINEAS.Insert(), 0);
    }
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

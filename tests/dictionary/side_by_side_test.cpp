// Two workstations on one data folder, each its own process: one stores lines of one parent while the other
// saves another parent of the same files. A line's store takes the line file and then the parent's; the
// parent's save takes them the other way round. Neither may wait on the other until the busy timeout
// refuses one of them.
#include "storage_fixture.h"

#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

using namespace karvento;
using karvento::testing::StorageTest;

namespace {

constexpr int steps = 300;

enum class Family { Trips, Repairs };
enum class Role { StoresLines, SavesParents };

struct SideBySideCase {
    Family family;
    Role child; // the parent process plays the other role
};

std::string caseName(const ::testing::TestParamInfo<SideBySideCase>& info) {
    return std::string(info.param.family == Family::Trips ? "Trips" : "Repairs") +
           (info.param.child == Role::StoresLines ? "LinesInTheChild" : "ParentsInTheChild");
}

class SideBySide : public StorageTest, public ::testing::WithParamInterface<SideBySideCase> {
protected:
    static void open(Session& s) {
        s.Relate.VIAJES.Open();
        s.Relate.GASTOSVIAJE.Open();
        s.Relate.REPARACIONES.Open();
        s.Relate.PIEZAS.Open();
    }

    // Two trips T1 and T2, and two repairs numbered 1 and 2.
    void addParents() {
        Session s(dir.string());
        open(s);
        for (const char* trip : {"T1", "T2"}) {
            s.VIA.clear();
            s.VIA.REFERENCIA = trip;
            ASSERT_EQ(s.Access.VIAJES.Insert(), Level::Benign);
        }
        for (int i = 0; i < 2; ++i) {
            ASSERT_EQ(s.Access.REPARACIONES.PrimeRecord(), Level::Benign);
            s.REP.UNIDAD = "U1";
            ASSERT_EQ(s.Access.REPARACIONES.Insert(), Level::Benign);
        }
    }

    // Plays one role for every step; answers how many steps failed or showed a box.
    int play(Role role) {
        Session s(dir.string());
        open(s);
        const std::size_t boxesBefore = boxes.shown.size();
        int failed = 0;
        for (int i = 0; i < steps; ++i)
            if ((role == Role::StoresLines ? storeLine(s) : saveParent(s, i)) != Level::Benign) ++failed;
        return failed + int(boxes.shown.size() - boxesBefore);
    }

    int storeLine(Session& s) {
        if (GetParam().family == Family::Trips) {
            s.GAS.clear();
            s.GAS.REFERENCIA = "T1";
            s.GAS.SUBTOTAL = "1.00";
            s.GAS.TOTAL = "1.00";
            return s.Access.GASTOSVIAJE.Insert();
        }
        s.PIE.clear();
        s.PIE.FOLIO = 1;
        s.PIE.IMPORTE = "1.00";
        return s.Access.PIEZAS.Insert();
    }

    int saveParent(Session& s, int step) {
        if (GetParam().family == Family::Trips) {
            s.VIA.REFERENCIA = "T2";
            if (int rc = s.Access.VIAJES.Fetch(s.VIA.KEYREFERENCIA)) return rc;
            s.VIA.KILOMETROS = std::int64_t{step};
            return s.Relate.VIAJES.Update(true);
        }
        s.REP.FOLIO = 2;
        if (int rc = s.Access.REPARACIONES.Fetch(s.REP.KEYFOLIO)) return rc;
        s.REP.DESCRIPCION = "step " + std::to_string(step);
        return s.Relate.REPARACIONES.Update();
    }

    // One parent as stored: "number: the amount its figures keep of the sum of its lines; ".
    struct FamilyTables {
        FileManager& parents;
        Key& parentKey;
        Field& parentNumber;
        const Field& kept;
        FileManager& lines;
        Key& lineKey;
        Field& lineNumber;
        const Field& amount;
    };
    static std::string parentAndLines(const FamilyTables& f, const std::string& number) {
        f.parentNumber = number;
        if (f.parents.Fetch(f.parentKey)) return "<no " + number + ">";
        Decimal sum;
        f.lines.buffer().clear();
        f.lineNumber = number;
        f.lines.Set(f.lineKey);
        while (f.lines.Next() == Level::Benign && f.lineNumber.text() == number)
            sum = sum + f.amount.decimal();
        return number + ": " + f.kept.decimal().toString(2) + " of " + sum.toString(2) + "; ";
    }

    // What is stored: each parent's amount (the sum its figures keep) beside the sum of its lines, and
    // what the saved parent last took.
    std::string stored() {
        Session s(dir.string());
        open(s);
        if (GetParam().family == Family::Trips) {
            const FamilyTables trips{s.Access.VIAJES,  s.VIA.KEYREFERENCIA,  s.VIA.REFERENCIA,
                                     s.VIA.SUBGASTOS,  s.Access.GASTOSVIAJE, s.GAS.KEYREFERENCIA,
                                     s.GAS.REFERENCIA, s.GAS.SUBTOTAL};
            std::string text = parentAndLines(trips, "T1");
            text += parentAndLines(trips, "T2"); // T2 stays in the buffer
            return text + "km " + s.VIA.KILOMETROS.text();
        }
        const FamilyTables repairs{s.Access.REPARACIONES, s.REP.KEYFOLIO, s.REP.FOLIO, s.REP.SUB_TOTAL,
                                   s.Access.PIEZAS,       s.PIE.KEYFOLIO, s.PIE.FOLIO, s.PIE.IMPORTE};
        std::string text = parentAndLines(repairs, "1");
        text += parentAndLines(repairs, "2"); // repair 2 stays in the buffer
        return text + s.REP.DESCRIPCION.text();
    }
};

TEST_P(SideBySide, NeitherWaitsOnTheOtherAndEveryParentKeepsItsLinesTotals) {
    addParents();
    if (HasFailure()) return;
    const Role inChild = GetParam().child;
    const Role inParent = inChild == Role::StoresLines ? Role::SavesParents : Role::StoresLines;
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(go[1]);
        char c = 0;
        if (::read(go[0], &c, 1) != 1) ::_exit(255);
        const int failed = play(inChild);
        for (const auto& box : boxes.shown) // said where the test's failure can be read
            std::fprintf(stderr, "other process: %s: %s\n", box.title.c_str(), box.text.c_str());
        ::_exit(std::min(failed, 254));
    }
    ::close(go[0]);
    ASSERT_EQ(::write(go[1], "g", 1), 1);
    ::close(go[1]);
    const int failedHere = play(inParent);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "steps refused in the other process";
    EXPECT_EQ(failedHere, 0) << "steps refused here";
    for (const auto& box : boxes.shown)
        ADD_FAILURE() << box.title << ": " << box.text;

    const std::string all = std::to_string(steps) + ".00";
    const std::string last = std::to_string(steps - 1);
    EXPECT_EQ(stored(), GetParam().family == Family::Trips
                            ? "T1: " + all + " of " + all + "; T2: 0.00 of 0.00; km " + last
                            : "1: " + all + " of " + all + "; 2: 0.00 of 0.00; step " + last);
}

INSTANTIATE_TEST_SUITE_P(TwoWorkstations, SideBySide,
                         ::testing::Values(SideBySideCase{Family::Trips, Role::StoresLines},
                                           SideBySideCase{Family::Trips, Role::SavesParents},
                                           SideBySideCase{Family::Repairs, Role::StoresLines},
                                           SideBySideCase{Family::Repairs, Role::SavesParents}),
                         caseName);

} // namespace

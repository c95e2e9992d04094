/*
 * Checks that a cascaded delete is atomic across a process crash. The parent stores one vehicle
 * with its loads, and a forked child deletes the vehicle and is killed with SIGKILL halfway
 * through the cascade. A new session then finds the vehicle and every load and can repeat the
 * delete.
 */
#include "storage_fixture.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace karvento;
using karvento::testing::StorageTest;

class Crash : public StorageTest {};

// A process killed in the middle of a cascaded delete leaves everything or nothing deleted.
TEST_F(Crash, AKilledCascadeLeavesAllOrNothing) {
    constexpr int loads = 200;
    {
        Session t(dir.string());
        t.Relate.UNIDADES.Open();
        t.Access.CARGAS.Open();
        t.UNI.CLAVE = "U1";
        ASSERT_EQ(t.Access.UNIDADES.Insert(), 0);
        t.Access.CARGAS.file().begin();
        for (int i = 0; i < loads; ++i) {
            t.CAR.clear();
            t.CAR.UNIDAD = "U1";
            ASSERT_EQ(t.Access.CARGAS.Insert(), 0);
        }
        t.Access.CARGAS.file().commit();
    }
    // The child writes to this pipe from the hook, so the kill lands inside the delete. If the
    // child exits first, read returns 0 and the assertion fails instead of waiting.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        Session t(dir.string());
        t.Relate.UNIDADES.Open();
        t.UNI.CLAVE = "U1";
        if (t.Access.UNIDADES.Fetch(t.UNI.KEYCLAVE) != 0) ::_exit(2);
        RelationManager::setCascadeRowHook([&](int deleted) {
            if (deleted == loads / 2) {
                char c = 1;
                (void)!::write(ready[1], &c, 1);
                ::pause(); // killed here, half of the loads deleted inside the transaction
            }
        });
        t.Relate.UNIDADES.Delete(false);
        ::_exit(0);
    }
    ::close(ready[1]);
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    ASSERT_TRUE(WIFSIGNALED(status));

    Session t(dir.string());
    t.Relate.UNIDADES.Open();
    t.Access.CARGAS.Open();
    t.Access.CARGAS.UseFile();
    std::int64_t vehicles = t.Access.UNIDADES.file().count({});
    std::int64_t left = t.Access.CARGAS.file().count({});
    // Nothing was deleted, because the killed transaction was rolled back.
    EXPECT_EQ(vehicles, 1);
    EXPECT_EQ(left, loads);
    // The interrupted delete can be done again, whole.
    t.UNI.CLAVE = "U1";
    ASSERT_EQ(t.Access.UNIDADES.Fetch(t.UNI.KEYCLAVE), 0);
    ASSERT_EQ(t.Relate.UNIDADES.Delete(false), 0);
    EXPECT_EQ(t.Access.CARGAS.file().count({}), 0);
}

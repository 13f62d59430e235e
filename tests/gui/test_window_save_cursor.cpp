// A save that waits for another program's lock shows the busy cursor while it waits and gives the
// user's cursor back when the wait ends, whether the lock came or the save was refused. Only a lock
// another program holds is a wait: on a slow machine, making a lock file is none.
#include "lock_holder.h"
#include "save_test_helpers.h"
#include "window_fixture.h"
#include "platform/os/atomic_file.h"
#include <QApplication>
#include <QCursor>

namespace {

using save_tests::b_in;
using save_tests::lines_starting;

const char kWaitTold[] = "Speichern: wartet auf die Speichersperre";

// A clock of the lock's wait on which every reading is 60 ms after the one before: a machine so slow
// that each step of taking a lock (making its file, one look at it) takes longer than the window may
// go without being drawn.
long long g_slow_ms = 0;
long long slow_clock() { return g_slow_ms += 60; }

} // namespace

TEST_F(WindowTest, TheBusyCursorOfASaveThatWaitedForTheLockEndsWithTheWait)
{
    for (const bool lock_comes : {true, false}) {
        SCOPED_TRACE(lock_comes ? "the other program lets go while the save waits" : "the wait runs out");
        const std::unique_ptr<TAVO52_DATA> position(base_position());
        open(*position);
        OtherProgramHoldsTheLock other(inp_path);
        ASSERT_TRUE(other.held());
        set_save_lock_wait_ms(lock_comes ? kSaveLockWaitMs : 300);
        // Seen while the save waits: the window is served then. Where the lock is to come, the other
        // program lets go once the busy cursor is up, never by the clock.
        bool busy_seen = false, let_go = false;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            const QCursor* c = QApplication::overrideCursor();
            busy_seen = busy_seen || (c && c->shape() == Qt::WaitCursor);
            if (busy_seen && lock_comes && !let_go) {
                let_go = true;
                EXPECT_TRUE(other.let_go());
            }
        });
        look.start(0);
        type_into(w->ed_Balken_b, QStringLiteral("140"));
        calllog::clear();
        w->actionDaten_sichern->trigger();
        look.stop();
        set_save_lock_wait_ms(kSaveLockWaitMs);
        EXPECT_EQ(lines_starting(kWaitTold), 1) << "the save waited once";
        EXPECT_TRUE(busy_seen) << "the busy cursor was shown while it waited";
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the user's cursor is back";
        EXPECT_EQ(b_in(inp_path), lock_comes ? 140 : 120);
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        EXPECT_EQ(let_go, lock_comes);
        EXPECT_TRUE(other.let_go() || lock_comes);
        w.reset();
    }
}

// On a slow machine each lock of the press (the working folder's, DRAM's for the fonts) is made anew
// and taken late: none of that is a wait. Without another program no wait is told and no busy cursor
// shown; with one holding the working folder's lock past the wait, that one wait is told once.
TEST_F(WindowTest, ASlowMachineMakingItsLocksTellsNoWaitOfItsOwn)
{
    struct Case {
        const char* what;
        bool other_holds;
        int waits_told;
    };
    const Case cases[] = {
        {"no other program", false, 0},
        {"another program holds the working folder's lock", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No fonts file when the window opens: the press writes one, under DRAM's lock.
        std::filesystem::remove(fonts_path);
        const std::unique_ptr<TAVO52_DATA> position(base_position());
        open(*position);
        std::filesystem::remove(".tavo52.lock");
        std::filesystem::remove(dir.file("DRAM/.tavo52.lock"));
        std::unique_ptr<OtherProgramHoldsTheLock> other;
        if (c.other_holds) {
            other = std::make_unique<OtherProgramHoldsTheLock>(inp_path);
            ASSERT_TRUE(other->held());
        }
        bool busy_seen = false;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            const QCursor* cursor = QApplication::overrideCursor();
            busy_seen = busy_seen || (cursor && cursor->shape() == Qt::WaitCursor);
        });
        look.start(0);
        set_save_lock_wait_ms(300);
        set_save_lock_clock(&slow_clock);
        type_into(w->ed_Balken_b, QStringLiteral("140"));
        calllog::clear();
        w->actionDaten_sichern->trigger();
        set_save_lock_clock(nullptr);
        set_save_lock_wait_ms(kSaveLockWaitMs);
        look.stop();
        EXPECT_EQ(lines_starting(kWaitTold), c.waits_told);
        EXPECT_EQ(busy_seen, c.other_holds);
        EXPECT_TRUE(std::filesystem::exists(fonts_path)) << "the fonts were saved in DRAM";
        EXPECT_EQ(b_in(inp_path), c.other_holds ? 120 : 140);
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        w.reset();
    }
}

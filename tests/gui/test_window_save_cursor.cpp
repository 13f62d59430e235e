// A save that waits for another program's lock shows the busy cursor while it waits and gives the
// user's cursor back when the wait ends, whether the lock came or the save was refused.
#include "lock_holder.h"
#include "window_fixture.h"
#include "platform/os/atomic_file.h"
#include <QApplication>
#include <QCursor>

namespace {

int b_in(const std::string& path)
{
    TAVO52_DATA d;
    parse_position_data(d, testutil::read_file(path));
    return int(d.b);
}

} // namespace

TEST_F(WindowTest, TheBusyCursorOfASaveThatWaitedForTheLockEndsWithTheWait)
{
    for (const bool lock_comes : {true, false}) {
        SCOPED_TRACE(lock_comes ? "the other program lets go while the save waits" : "the wait runs out");
        const std::unique_ptr<TAVO52_DATA> position(base_position());
        open(*position);
        OtherProgramHoldsTheLock other(inp_path);
        ASSERT_TRUE(other.held());
        set_save_lock_wait_ms(lock_comes ? 5000 : 300);
        // Seen while the save waits: the window is served then.
        bool busy_seen = false;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            const QCursor* c = QApplication::overrideCursor();
            busy_seen = busy_seen || (c && c->shape() == Qt::WaitCursor);
        });
        look.start(0);
        int told = 0;
        calllog::set_observer([&](const std::string& line) {
            if (line.rfind("Speichern: wartet auf die Speichersperre", 0) != 0) return;
            ++told;
            // Let go only once the busy cursor is up: a moment of waiting later.
            if (lock_comes)
                QTimer::singleShot(100, [&] { EXPECT_TRUE(other.let_go()); });
        });
        type_into(w->ed_Balken_b, QStringLiteral("140"));
        calllog::clear();
        w->actionDaten_sichern->trigger();
        calllog::set_observer(nullptr);
        look.stop();
        set_save_lock_wait_ms(kSaveLockWaitMs);
        EXPECT_EQ(told, 1) << "the save waited";
        EXPECT_TRUE(busy_seen) << "the busy cursor was shown while it waited";
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the user's cursor is back";
        EXPECT_EQ(b_in(inp_path), lock_comes ? 140 : 120);
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        EXPECT_TRUE(other.let_go() || lock_comes);
        w.reset();
    }
}

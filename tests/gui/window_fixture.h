// A main window over a position of its own: scratch environment, position files, German locale.
#pragma once
#include "common/test_util.h"
#include "core/position_file.h"
#include "core/position_files.h"
#include "core/startup.h"
#include "core/tavo52_data.h"
#include "fasteners/fastener_tables.h"
#include "gui/main_window.h"
#include "materials/screw_catalogues.h"
#include "national_annex/nad_current.h"
#include "platform/env/vyk_env.h"
#include "platform/os/calllog.h"
#include "platform/os/codepage.h"
#include "seen_files.h"
#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// Runs the application's event loop while `act` happens; true when the application was told to quit.
// The application's own loop is used because a quit would end every later plain event loop at once.
inline bool quits_after(const std::function<void()>& act)
{
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    timeout.start(500);
    QTimer::singleShot(0, [&] { act(); });
    const int rc = QApplication::exec();
    timeout.stop();
    return rc == 0;
}

// A screw table row: diameter and lengths (mm).
struct TestScrew {
    double d;
    std::vector<double> lengths;
};

inline void set_screw_table(FastenerTable& t, const std::vector<TestScrew>& rows)
{
    t.kind = 1;
    t.row_count = static_cast<int>(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        FastenerRow& r = t.rows[i];
        r = FastenerRow{};
        r.d = rows[i].d;
        r.d1 = 0.6 * rows[i].d;
        r.dk = 2 * rows[i].d;
        r.n_l = static_cast<int>(rows[i].lengths.size());
        for (size_t k = 0; k < rows[i].lengths.size(); ++k) {
            r.lengths[k] = rows[i].lengths[k];
            r.effective_lengths[k] = rows[i].lengths[k] - 10;
        }
    }
}

// The shipped screw tables, parsed into the tables by the test itself: the program reads each file
// once a process, so an earlier window's tables would otherwise stay.
inline void use_shipped_screw_tables()
{
    int count = 0;
    const ScrewProduct* products = screw_products(&count);
    for (int i = 0; i < count; ++i) {
        if (!products[i].listed) continue;
        const FastenerFamily family = products[i].table;
        const std::string bytes = testutil::read_file(std::string(TAVO_SOURCE_DATA_DIR) + "/PRIVATE/" +
                                                      fastener_family_file(family));
        ASSERT_TRUE(fastener_table_parse(family, bytes.data(), bytes.size(), fastener_family_table(family)))
            << fastener_family_file(family);
    }
}

class WindowTest : public ::testing::Test {
protected:
    testutil::ScratchDir dir;
    std::unique_ptr<MainWindow> w;
    std::filesystem::path start_folder;

    void SetUp() override
    {
        std::filesystem::create_directories(dir.file("DRAM"));
        std::filesystem::create_directories(dir.file("DATA/PRIVATE"));
        std::filesystem::create_directories(dir.file("TEMP"));
        setenv("DRAM", dir.file("DRAM").c_str(), 1);
        setenv("DATA", dir.file("DATA").c_str(), 1);
        setenv("TEMP", dir.file("TEMP").c_str(), 1);
        // As the program runs: it enters the working folder and names the position's files there.
        start_folder = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
        name_position_files("T1", 1, VYKGetEnv("DRAM"));
        // The window's saves name the fonts file by DRAM's name here; the start's way to it through DRAM as
        // opened is the start's tests' (a test that switches to another user cannot follow this process's /proc).
        fonts_path = dir.file("DRAM/tavo52_fonts");
        position_title = QStringLiteral("Position 7: Pfette");
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // No set, list or folder of an earlier window in this process: each test sets its own.
        nad_forget_state();
        Set_CurOb_Privat_Datapath(nullptr);
        calllog::clear();
        calllog::clear_answers();
        // Results of an earlier window in this process are not this position's.
        data_object.nachweise.clear();
        data_object.n_nachweise = 0;
        data_object.eta_max = 0;
        // Nor is the screw an earlier window took from its table: a table that cannot be read keeps none.
        data_object.sc_d = data_object.sc_d1 = data_object.sc_dk = data_object.sc_l = data_object.sc_lef = 0;
        // A position that cannot be read starts with the loads of a new one, not an earlier window's.
        data_object.lasten = TAVO52_DATA().lasten;
        for (FastenerTable* t : listed_screw_tables()) set_screw_table(*t, {});
    }

    void TearDown() override
    {
        w.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        forget_files_seen_in(dir.path(), {inp_path, nad_path, ini_path, fonts_path});
        // TEMP also steers the system's temp folder: leave none pointing into the removed scratch folder.
        unsetenv("TEMP");
        unsetenv("DRAM");
        unsetenv("DATA");
        QLocale::setDefault(QLocale::c());
        std::error_code ec;
        std::filesystem::current_path(start_folder, ec);
    }

    // The demo beam: glued-laminated timber GL30h, 120 x 240, opening 100 x 100, one permanent load.
    static TAVO52_DATA* base_position()
    {
        auto* d = new TAVO52_DATA();
        d->holzart = 2;
        d->holzguete = 5;
        d->nkl = 1;
        d->b = 120;
        d->h = 240;
        d->h_ro = 70;
        d->h_ru = 70;
        d->a = 100;
        d->verstaerkt = 0;
        d->cal_auto = 0;
        return d;
    }

    // A load with the same shear force and moment at both edges (UTF-8 name); the class and k_mod as a
    // new row of the table has them unless given.
    static LoadRow load(const char* name, double v, double m, int kled = LoadRow().kled, double kmod = LoadRow().kmod)
    {
        LoadRow l;
        l.name = QString::fromUtf8(name);
        l.v_l = l.v_r = v;
        l.m_l = l.m_r = m;
        l.kled = kled;
        l.kmod = kmod;
        return l;
    }

    // The position takes the shipped standard set (the checks' values as without a set file), so
    // that no refused set speaks in the status line.
    void use_standard_set()
    {
        std::filesystem::create_directories(dir.file("DATA/NAD"));
        ASSERT_TRUE(testutil::write_file(dir.file("DATA/NAD/Standard.NAD"),
                                         testutil::read_file(TAVO_SOURCE_DATA_DIR "/DATA/NAD/Standard.NAD")));
        ASSERT_TRUE(testutil::write_file(nad_path, "\n\nACTIV_NADNAME\n\xAE" "EC-Standardparameter\xAF\n0\n"));
    }

    void open(const TAVO52_DATA& position)
    {
        ASSERT_TRUE(testutil::write_file(inp_path, position_data_text(position)));
        open_file();
    }

    void open_file()
    {
        w = std::make_unique<MainWindow>();
        w->show();
        QCoreApplication::processEvents();
    }

    // Lets the window finish what its events queued (the shrink to fit, the panel's refresh, the layouts
    // they ask for): a zero timer queued after theirs fires once they have run; a few rounds, since each
    // may queue the next. Waits for events, never for a time.
    void settle()
    {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        for (int round = 0; round < 3; ++round) {
            QEventLoop loop;
            QTimer::singleShot(0, &loop, &QEventLoop::quit);
            loop.exec();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        }
    }

    // Saves through the tool bar, closes the window and opens the position again with an empty log.
    void save_and_reopen()
    {
        w->actionDaten_sichern->trigger();
        QCoreApplication::processEvents();
        w.reset();
        calllog::clear();
        open_file();
        QCoreApplication::processEvents();
    }

    template <typename T>
    T* find(const char* name)
    {
        T* t = w->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(t, nullptr) << name;
        return t;
    }

    // Types a whole number into an integer field as a user does: select all, type, Enter.
    void type_into(QAbstractSpinBox* box, const QString& text)
    {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }

    // Types into a loads cell through its editor and leaves it with Enter.
    // `then`: a key pressed after the text and before Return (an arrow key's step), none by default.
    void type_into_cell(int row, int column, const QString& text, Qt::Key then = Qt::Key_unknown)
    {
        QTableView* tv = w->tv_lasten;
        const QModelIndex index = tv->model()->index(row, column);
        tv->setCurrentIndex(index);
        tv->edit(index);
        auto* editor = qobject_cast<QAbstractSpinBox*>(tv->indexWidget(index));
        ASSERT_NE(editor, nullptr);
        editor->findChild<QLineEdit*>()->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, text);
        if (then != Qt::Key_unknown) QTest::keyClick(editor, then);
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor is closed and deleted after the event that ended it.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The number a loads cell holds.
    double cell_value(int row, int column) { return w->loads_model()->item(row, column)->data(Qt::EditRole).toDouble(); }

    void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(5, b->height() / 2)); }
};

// A window whose position takes the shipped standard set, so that no refused set speaks, and whose list
// the print preview writes into the scratch folder.
class ListedWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(use_standard_set());
        saved_oli_ = oli_path;
        oli_path = dir.file("T1_01.oli");
    }
    void TearDown() override
    {
        oli_path = saved_oli_;
        WindowTest::TearDown();
    }

    // The list as the window's print preview writes it.
    std::string preview()
    {
        std::filesystem::remove(oli_path);
        find<QAction>("actionDruckvorschau")->trigger();
        QCoreApplication::processEvents();
        return codepage::cp437_to_utf8(testutil::read_file(oli_path));
    }

    // The panel's percentages of the three checks.
    std::vector<std::string> percents()
    {
        std::vector<std::string> out;
        for (int i = 0; i < 3; ++i)
            out.push_back(find<QLabel>(("erg_prozent_" + std::to_string(i)).c_str())->text().toStdString());
        return out;
    }

private:
    std::string saved_oli_;
};

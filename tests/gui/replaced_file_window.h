// A window over a small position whose file may hold a field written as the reading cannot take it: the
// panel's status and frame, and the calculation, as a user reaches them.
#pragma once
#include "window_fixture.h"
#include "../core/out_of_range_case.h"
#include "common/position_lines.h"

#include <QGroupBox>

class ReplacedFileWindow : public ListedWindowTest {
protected:
    // Unreinforced glulam 200/600 within every rule of the method (h_d = 80 <= 0.15 h, h_ro = h_ru = 260 >=
    // 0.35 h, a = 200 <= 0.4 h = 240); one permanent load, far below every capacity.
    static std::string file()
    {
        std::unique_ptr<TAVO52_DATA> d(base_position());
        d->b = 200, d->h = 600, d->h_ro = d->h_ru = 260, d->a = 200;
        d->lasten = {load("G", 5, 10, 0, 0.6)};
        return position_data_text(*d);
    }

    // Glulam GL28h 120/500, h_ro 263, h_ru 137, a 100, one rod d_r 10 from the top: l_ad >= 100 beyond the lower
    // crack line at 363, so 463 <= l_e <= 500.
    static std::string rods_file()
    {
        std::unique_ptr<TAVO52_DATA> d(base_position());
        d->holzguete = 4;
        d->b = 120, d->h = 500, d->h_ro = 263, d->h_ru = 137, d->a = 100;
        d->verstaerkt = 1, d->verst_typ = 1;
        d->d_r = 10, d->l_e = 480, d->n_gs = 1, d->fest_gs = 23, d->unten_gs = 0;
        d->lasten = {load("G", 5, 10, 0, 0.6)};
        return position_data_text(*d);
    }

    // The same beam and opening with glued-on plates inside every rule: 0.25 a = 50 <= a_r = 100 <= 0.6 l_t,90 =
    // 0.6 * 0.5 (h_d + h) = 204, 0.25 a = 50 <= h_1 = 100 <= min(h_ro, h_ru) = 260.
    static std::string plates_file()
    {
        std::unique_ptr<TAVO52_DATA> d(base_position());
        d->b = 200, d->h = 600, d->h_ro = d->h_ru = 260, d->a = 200;
        d->verstaerkt = 1, d->verst_typ = REINFORCEMENT_PLATES;
        d->a_r = 100, d->h_1 = 100, d->t_r = 20;
        d->lasten = {load("G", 5, 10, 0, 0.6)};
        return position_data_text(*d);
    }

    // The file with `member`'s field written as `text`, where the declaration places it.
    static std::string with_text(const std::string& bytes, const char* member, const std::string& text)
    {
        if (!member) return bytes;
        const std::vector<std::string> count = testutil::position_file_fields(bytes, POSITION_LOADS_LINE);
        const testutil::WrittenPlace at = testutil::written_place(member, count.size() == 1 ? std::stoi(count[0]) : 0);
        return with_field(bytes, at.line, int(at.place), text);
    }

    void calculate()
    {
        find<QAction>("actionCalculation")->trigger();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    QString status() { return find<QLabel>("erg_status")->text(); }
    bool withheld() { return status().contains(QStringLiteral("Kein Urteil")); }
    bool green() { return find<QGroupBox>("gb_ergebnisse")->styleSheet().contains(QStringLiteral("color : green")); }
};

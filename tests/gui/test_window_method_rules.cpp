// The method's rules in the window as a user meets them: the plates' edge typed past a chord, and
// service class 3 chosen for an unreinforced opening under either set.
#include "window_fixture.h"

#include "national_annex/nad_ec5_block.h"
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

class MethodRulesWindow : public WindowTest {
protected:
    // Glued-laminated timber, h = 600, h_ro = h_ru = 200 (h_d = 200), a = 300: inside every limit of the
    // method, unreinforced or with plates (h_ro, h_ru >= 150, h_d <= 240, a/h_d = 1.5).
    static TAVO52_DATA* plates_position(int verstaerkt)
    {
        TAVO52_DATA* d = base_position();
        d->b = 160, d->h = 600, d->h_ro = 200, d->h_ru = 200, d->a = 300;
        // Unreinforced, the opening keeps 0.15 h = 90 and h_ro, h_ru >= 210.
        if (!verstaerkt) d->h_ro = 255, d->h_ru = 255, d->a = 200;
        d->verstaerkt = verstaerkt;
        d->verst_typ = 0;
        d->mat_laschen = 6, d->guete_laschen = 1;
        d->a_r = 80, d->h_1 = 100, d->t_r = 15;
        return d;
    }
};

TEST_F(MethodRulesWindow, PlatesReachNoFurtherThanTheChords)
{
    std::unique_ptr<TAVO52_DATA> d(plates_position(1));
    open(*d);
    find<QTabWidget>("tabWidget")->setCurrentIndex(1);
    auto* h1 = find<QAbstractSpinBox>("ed_Verst_h1");
    auto* calc = find<QAction>("actionCalculation");
    struct Case { const char* typed; bool refused; };
    // min(h_ro, h_ru) = 200
    for (const Case& c : {Case{"200", false}, Case{"201", true}, Case{"150", false}}) {
        SCOPED_TRACE(c.typed);
        type_into(h1, QString::fromLatin1(c.typed));
        QCoreApplication::processEvents();
        auto* label = find<QLabel>("lb_kommentar_h1");
        EXPECT_TRUE(label->isVisible());
        EXPECT_EQ(label->styleSheet().contains("Salmon"), c.refused) << label->styleSheet().toStdString();
        EXPECT_EQ(calc->isEnabled(), !c.refused);
        EXPECT_EQ(find<QAction>("actionDrucken")->isEnabled(), !c.refused);
        EXPECT_EQ(w->rule_violations().contains(QString::fromUtf8(u8"h_1 ≤ min(h_ro; h_ru) (h_1 = 201 mm > 200 mm)")),
                  c.refused)
            << w->rule_violations().join('|').toStdString();
        if (const char* keep = std::getenv("TAVO_KEEP_SHOT"); keep && c.refused)   // a picture for a person
            w->grab().save(QString::fromLocal8Bit(keep));
    }
}

// The annex's proportions of the plates as a user meets them: a = 300, h_d = 200, h = 600, so a_r from
// 0.25 a = 75 to 0.6 l_t,90 = 0.6 * 0.5 (200 + 600) = 240, and h_1 from 0.25 a = 75. The width has its own
// label; a broken proportion stops calculate and print.
TEST_F(MethodRulesWindow, PlatesKeepTheAnnexsProportions)
{
    std::unique_ptr<TAVO52_DATA> d(plates_position(1));
    open(*d);
    find<QTabWidget>("tabWidget")->setCurrentIndex(1);
    auto* calc = find<QAction>("actionCalculation");
    struct Case {
        const char* field;
        const char* typed;
        const char* label;
        bool refused;
    };
    const Case cases[] = {
        {"ed_Verst_ar", "240", "lb_kommentar_a_r", false},  {"ed_Verst_ar", "240.1", "lb_kommentar_a_r", true},
        {"ed_Verst_ar", "74.9", "lb_kommentar_a_r", true},  {"ed_Verst_ar", "75", "lb_kommentar_a_r", false},
        {"ed_Verst_h1", "74.9", "lb_kommentar_h1", true},   {"ed_Verst_h1", "75", "lb_kommentar_h1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        type_into(find<QAbstractSpinBox>(c.field), QString::fromLatin1(c.typed));
        QCoreApplication::processEvents();
        auto* label = find<QLabel>(c.label);
        EXPECT_TRUE(label->isVisible());
        EXPECT_EQ(label->styleSheet().contains("Salmon"), c.refused) << label->styleSheet().toStdString();
        EXPECT_EQ(calc->isEnabled(), !c.refused);
        EXPECT_EQ(find<QAction>("actionDrucken")->isEnabled(), !c.refused);
        if (const char* keep = std::getenv("TAVO_KEEP_SHOT"); keep && c.refused && std::string(c.typed) == "240.1")
            find<QGroupBox>("gb_laschen")->grab().save(QString::fromLocal8Bit(keep));
    }
    EXPECT_TRUE(w->rule_violations().isEmpty()) << w->rule_violations().join('|').toStdString();
}

TEST_F(MethodRulesWindow, ServiceClassThreeRefusesAnUnreinforcedOpeningUnderEverySet)
{
    NadEc5Block with_country{}, without_country{};
    nad_ec5_set_defaults(&with_country);
    with_country.country = 1;
    nad_ec5_set_defaults(&without_country);
    without_country.country = 0;
    NadEc5Block* const saved = cur_ec5_params;
    std::unique_ptr<TAVO52_DATA> d(plates_position(0));
    open(*d);
    auto* calc = find<QAction>("actionCalculation");
    for (NadEc5Block* set : {&without_country, &with_country}) {
        SCOPED_TRACE(set->country);
        cur_ec5_params = set;
        w->typ_click();
        auto* nkl3 = find<QRadioButton>("rb_Balken_NKL3");
        EXPECT_EQ(nkl3->text(), QString::fromUtf8(u8"NKL 3 (nur bei verstärkten Querschnitten)"));
        // Every class's button says what the core's limit says of it.
        const char* const buttons[] = {"rb_Balken_NKL1", "rb_Balken_NKL2", "rb_Balken_NKL3"};
        for (int nkl = 1; nkl <= 3; ++nkl)
            EXPECT_EQ(find<QRadioButton>(buttons[nkl - 1])->text().toStdString(), service_class_choice_text(nkl));
        click(find<QRadioButton>("rb_Balken_NKL2"));
        EXPECT_TRUE(calc->isEnabled()) << w->rule_violations().join('|').toStdString();
        click(nkl3);
        QCoreApplication::processEvents();
        EXPECT_FALSE(calc->isEnabled());
        EXPECT_TRUE(w->rule_violations().contains(
            QString::fromUtf8(u8"NKL 3 nur bei verstärkten Querschnitten (der Durchbruch ist unverstärkt)")));
        EXPECT_TRUE(nkl3->styleSheet().contains("Salmon"));
    }
    cur_ec5_params = saved;
}

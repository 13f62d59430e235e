// The bars of the reinforcement in the window as a user meets them: the rods are judged from the face
// they enter, whatever the screws' radio says, and the washer kinds are offered as the screw product's
// row says.
#include "window_fixture.h"

#include "materials/screw_catalogues.h"
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

class BarRulesWindow : public WindowTest {
protected:
    // GL30h b 160, h 400, a 100 (a/h_d = 1); rods d_r 8 need l_ad ≥ max(10 * 8, 0.5 * 8²) = 80 beyond
    // each crack line. The screws' radio stands at "oben".
    static TAVO52_DATA* rods(double h_ro, double h_ru, int unten_gs, double l_e)
    {
        TAVO52_DATA* d = base_position();
        d->b = 160, d->h = 400, d->h_ro = h_ro, d->h_ru = h_ru, d->a = 100;
        d->verstaerkt = 1;
        d->verst_typ = REINFORCEMENT_RODS;
        d->d_r = 8;
        d->l_e = l_e;
        d->n_gs = 1;
        d->unten_gs = unten_gs;
        d->unten_sc = 0;
        return d;
    }

    QString rod_rule() { return find<QLabel>("lb_kommentar_le")->text(); }
    double rod_length() { return find<QDoubleSpinBox>("ed_GS_le")->value(); }
};

TEST_F(BarRulesWindow, RodsAreJudgedFromTheirOwnFaceNotFromTheScrews)
{
    // From below the far crack line lies h_ru + h_d above the lower face, from the top h_ro + h_d below
    // the upper one: l_e ≥ h_ru + h_d + 80 or h_ro + h_d + 80, at most h = 400 (h_d = 100 in each case).
    //   h_ro 200, h_ru 100 from below: 100 + 100 + 80 = 280, so 300 stands (from the top 380).
    //   h_ro 100, h_ru 200 from below: 200 + 100 + 80 = 380, so 300 is too short and moved to 380 (from the top 280).
    struct Case {
        const char* what;
        double h_ro, h_ru;
        double l_e;            // the rod length the window shows after opening
        const char* range;     // the label's admissible range from below
        const char* turned;    // ... after a click on the rods' "oben"
    };
    const Case cases[] = {
        {"thin lower chord", 200, 100, 300, "280 mm", "380 mm"},
        {"thin upper chord", 100, 200, 380, "380 mm", "280 mm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<TAVO52_DATA> d(rods(c.h_ro, c.h_ru, 1, 300));
        calllog::clear();
        open(*d);
        find<QTabWidget>("tabWidget")->setCurrentIndex(1);
        QCoreApplication::processEvents();
        ASSERT_TRUE(find<QRadioButton>("rb_unten_gs")->isChecked());
        ASSERT_TRUE(find<QRadioButton>("rb_oben_sc")->isChecked());
        EXPECT_DOUBLE_EQ(rod_length(), c.l_e);
        EXPECT_TRUE(rod_rule().startsWith(QStringLiteral("<html><head/><body><p>") + QString::fromLatin1(c.range)))
            << rod_rule().toStdString();
        EXPECT_FALSE(find<QLabel>("lb_kommentar_le")->styleSheet().contains("Salmon"));
        EXPECT_TRUE(find<QAction>("actionCalculation")->isEnabled()) << w->rule_violations().join('|').toStdString();
        // A rod too short for its own face is moved into the range as the file is read and named in the
        // report on the file; one that fits is left alone.
        EXPECT_EQ(calllog::contains("l_e [mm] (erlaubt 380 bis 400): in der Datei 300, übernommen 380\n"), c.l_e != 300);
        EXPECT_FALSE(calllog::contains("Wert angepasst"));

        // Turned to the top by the user, the rods take the other chord's range.
        click(find<QRadioButton>("rb_oben_gs"));
        QCoreApplication::processEvents();
        EXPECT_TRUE(rod_rule().startsWith(QStringLiteral("<html><head/><body><p>") + QString::fromLatin1(c.turned)))
            << rod_rule().toStdString();
    }
}

// Each screw product of the list offers the washer kinds exactly where its row leaves the kind to the user.
TEST_F(BarRulesWindow, WasherKindsFollowTheProductsRow)
{
    std::unique_ptr<TAVO52_DATA> d(base_position());
    d->b = 200, d->h = 400, d->h_ro = 150, d->h_ru = 150;
    d->verstaerkt = 1;
    d->verst_typ = REINFORCEMENT_SCREWS;
    open(*d);
    find<QTabWidget>("tabWidget")->setCurrentIndex(1);
    auto* products = find<QComboBox>("cob_typ_schraube");
    ASSERT_GE(products->count(), 2);
    int with_kinds = 0;
    products->setFocus();
    QTest::keyClick(products, Qt::Key_Home);
    for (int i = 0; i < products->count(); ++i) {
        if (i > 0) QTest::keyClick(products, Qt::Key_Down);
        QCoreApplication::processEvents();
        ASSERT_EQ(products->currentIndex(), i);
        const ScrewProduct* row = screw_product(products->currentData().toInt());
        ASSERT_NE(row, nullptr);
        SCOPED_TRACE(row->name);
        const bool kinds = row->washer_series == WASHER_CHOSEN;
        with_kinds += kinds;
        EXPECT_EQ(find<QRadioButton>("rb_gedreht")->isEnabled(), kinds);
        EXPECT_EQ(find<QRadioButton>("rb_gepresst")->isEnabled(), kinds);
    }
    // The list holds products of both kinds, so that neither answer passes for all.
    EXPECT_GT(with_kinds, 0);
    EXPECT_LT(with_kinds, products->count());
}

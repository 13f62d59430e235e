// "Ende" pressed while a preview is rendered: the render processes events for its progress, yet no
// question opens inside it, "Ende" works once the render is over, and the progress' "Abbrechen" cancels.
#include "window_fixture.h"

#include "gui/exit_dialog.h"
#include "platform/viewer/oli_viewer.h"

#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <string>

namespace {

// A list of some pages, so that the render asks for its progress many times.
std::string long_list()
{
    std::string list = "#SHOWTABLE\n 0 0 0\n 1 1 -1 -1 1\n 5.000000\n \xCEr Nr \xCEr Wert\n \xCEr    \xCEr   kN\n";
    for (int i = 1; i <= 400; ++i) list += "   " + std::to_string(i) + "   Zeile" + std::to_string(i) + "\n";
    return list + "#END_OF_TEXT\n";
}

QProgressDialog* render_progress()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<QProgressDialog*>(top)) return p;
    return nullptr;
}

// Runs the preview of the list while `during` is called, again and again, from within its render
// (its progress dialog is there, shown or not yet).
void render_preview(const std::function<void(QProgressDialog*)>& during)
{
    QTimer tick;
    tick.setInterval(0);
    QObject::connect(&tick, &QTimer::timeout, [&during] {
        if (QProgressDialog* p = render_progress()) during(p);
    });
    tick.start();
    Quick_OLI_View("L", "L_01.oli");
    tick.stop();
}

class WindowRenderInput : public WindowTest {
protected:
    void TearDown() override
    {
        oliview::set_progress_delay(500);
        WindowTest::TearDown();
    }
};

} // namespace

TEST_F(WindowRenderInput, EndeDuringARenderOpensNoQuestionInsideItAndAbbrechenStillCancels)
{
    std::unique_ptr<TAVO52_DATA> d(base_position());
    open(*d);
    w->show();
    ASSERT_TRUE(testutil::write_file("L_01.oli", long_list()));
    auto* ende = qobject_cast<QToolButton*>(w->findChild<QToolBar*>()->widgetForAction(find<QAction>("actionEnde")));
    ASSERT_NE(ende, nullptr);
    ExitDialog* question = w->exitDialog();
    ASSERT_TRUE(w->isVisible());

    // Pressed by mouse or key, again and again, while the pages are drawn: before the progress shows
    // (the first half second) and while it shows.
    const std::function<void()> presses[] = {[ende] { QTest::mouseClick(ende, Qt::LeftButton); },
                                             [ende] { QTest::keyClick(ende, Qt::Key_Space); }};
    for (int delay : {500, 0})
        for (int way = 0; way < 2; ++way) {
            oliview::set_progress_delay(delay);
            int pressed = 0;
            bool asked_inside = false, shown = false;
            render_preview([&](QProgressDialog* p) {
                shown = shown || p->isVisible();
                if (pressed++ < 3) presses[way]();
                asked_inside = asked_inside || question->isVisible();
            });
            EXPECT_GE(pressed, 2) << delay << " " << way;
            if (delay == 0) { EXPECT_TRUE(shown); }
            EXPECT_FALSE(asked_inside) << delay << " " << way;
        }
    QCoreApplication::processEvents();
    EXPECT_FALSE(question->isVisible());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(calllog::contains("Quick_OLI_View: L L_01.oli -> "));

    // The render over, "Ende" asks as ever.
    for (const auto& press : presses) {
        press();
        EXPECT_TRUE(question->isVisible());
        question->reject();
    }

    // "Abbrechen" of the shown progress still ends the render.
    calllog::clear();
    bool cancelled = false;
    render_preview([&](QProgressDialog* p) {
        if (cancelled || !p->isVisible()) return;
        for (QPushButton* b : p->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("Abbrechen")) {
                QTest::mouseClick(b, Qt::LeftButton);
                cancelled = true;
            }
    });
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(calllog::contains("Quick_OLI_View: L L_01.oli (cancelled)"));
    EXPECT_FALSE(question->isVisible());
}

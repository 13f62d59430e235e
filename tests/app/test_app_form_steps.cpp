// How a user reaches a field and a button of the program's window, read from the form itself: a window
// of this process over the demo position, built as the program builds it (with the field a run adds,
// where it adds one), whose focus goes from where it stands at start to the widget the declaration
// names, and whose tool bar holds each action's button where the program's does. A field added before
// another on its tab moves the count, and a wider row the window and its buttons, never a test.
#include "demo_program.h"
#include "common/added_field_widget.h"
#include "common/position_lines.h"
#include "core/position_fields.h"
#include "core/startup.h"
#include "gui/main_window.h"
#include "gui/main_window_bindings.h"
#include <QApplication>
#include <QLocale>
#include <QTest>
#include <QToolBar>
#include <QThread>
#include <cstdlib>
#include <iostream>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <gtest/gtest.h>

namespace demo {

namespace {

// The steps from the start's focus to `widget` in a window over the position in the working folder
// entered; *trail names the widgets the focus passed. -1 where Tab never comes to it.
int steps_in_window(MainWindow& window, const char* widget, std::string* trail)
{
    window.setLocale(QLocale(QLocale::German, QLocale::Germany));
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window, 10000)) {
        *trail = "the window never took the focus";
        return -1;
    }
    QWidget* target = window.findChild<QWidget*>(QString::fromLatin1(widget));
    if (!target) {
        *trail = std::string("the form has no ") + widget;
        return -1;
    }
    // Past every widget of the window the focus has gone round once.
    const int widgets = window.findChildren<QWidget*>().size();
    for (int steps = 0; steps <= widgets; ++steps) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus) {
            *trail += " (no focus)";
            return -1;
        }
        if (focus == target || target->isAncestorOf(focus)) return steps;
        *trail += (trail->empty() ? "" : " > ") + focus->objectName().toStdString();
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    return -1;
}

} // namespace

namespace {

// Runs look(window) on a window of this process over the demo position, built as the program builds it,
// in the program's environment as it starts (its folders, the working folder entered, the position's
// files named; all given back afterwards). False, with a failure, off the application's thread: a window
// is made by that thread alone, so a test that drives programs from threads reads the form first.
bool look_at_the_form(const char* what, const std::function<void(MainWindow&)>& look)
{
    if (QThread::currentThread() != QCoreApplication::instance()->thread()) {
        ADD_FAILURE() << what << " is read on the application's thread, before other threads drive a program";
        return false;
    }
    testutil::hand_added_field();
    testutil::ScratchDir env;
    lay_out_demo(env);
    std::map<std::string, std::optional<std::string>> variables;
    for (const char* key : {"DRAM", "DATA", "TEMP"}) {
        const char* value = std::getenv(key);
        variables[key] = value ? std::optional<std::string>(value) : std::nullopt;
        setenv(key, env.file(key).c_str(), 1);
    }
    const std::filesystem::path folder = std::filesystem::current_path();
    std::filesystem::current_path(env.file("work"));
    name_position_files("DEMO", 1, env.file("DRAM").c_str());
    const QLocale locale;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const std::function<void(MainWindow&)> extension = form_extension;
    if (!testutil::added_field_route().empty())
        form_extension = [](MainWindow& window) { testutil::add_added_field_row(&window); };
    {
        MainWindow window;
        look(window);
    }
    form_extension = extension;
    QLocale::setDefault(locale);
    std::filesystem::current_path(folder);
    for (const auto& [key, value] : variables)
        if (value) setenv(key.c_str(), value->c_str(), 1);
        else unsetenv(key.c_str());
    return true;
}

} // namespace

int tab_steps_to(const char* member)
{
    static std::map<std::string, int> counted;
    const auto known = counted.find(member);
    if (known != counted.end()) return known->second;
    const PositionField* field = position_field(member);
    if (!field || !field->widget) {
        ADD_FAILURE() << member << " is declared with no widget of the window";
        return 0;
    }
    std::string trail;
    int steps = -1;
    if (!look_at_the_form("the steps to a field", [&](MainWindow& window) { steps = steps_in_window(window, field->widget, &trail); }))
        return 0;
    if (steps < 0) {
        ADD_FAILURE() << "Tab never reaches " << field->widget << " (" << member << "): " << trail;
        return 0;
    }
    counted[member] = steps;
    return steps;
}

const FormPlaces& form_places()
{
    static FormPlaces places;
    if (places.width > 0) return places;
    look_at_the_form("the window's size and its buttons", [&](MainWindow& window) {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window, 10000)) return;
        QCoreApplication::processEvents();
        places.width = window.frameGeometry().width();
        places.height = window.frameGeometry().height();
        for (QAction* action : window.toolBar->actions()) {
            QWidget* button = window.toolBar->widgetForAction(action);
            if (action->objectName().isEmpty() || !button || !button->isVisible()) continue;
            const QPoint centre = button->mapTo(&window, button->rect().center());
            places.buttons[action->objectName().toStdString()] = {window.width() - centre.x(), centre.y()};
        }
    });
    if (places.width <= 0 || places.buttons.empty()) ADD_FAILURE() << "the form's window was never shown";
    return places;
}

} // namespace demo

// The steps to the beam's fields run down the form in its order, b first: h, h_ro, h_ru and a each one
// further (a widget that takes the focus between two of them would show here).
TEST(ProgramForm, TheBeamsFieldsFollowOneAnotherInTheFocusChain)
{
    const int b = demo::tab_steps_to("b");
    EXPECT_GT(b, 0);
    int step = b;
    for (const char* member : {"h", "h_ro", "h_ru", "a"}) EXPECT_EQ(demo::tab_steps_to(member), ++step) << member;
    // The run whose added field stands on the first tab reaches it before b.
    if (testutil::added_field_on_the_first_tab()) {
        EXPECT_LT(demo::tab_steps_to("k_h"), b);
    }
}

// Every button of the tool bar is found on the form, "save" among them, right to left in the form's
// order from "Ende" at the right end; the program's screen leaves room beside the window on both sides.
TEST(ProgramForm, TheToolBarsButtonsStandWhereTheFormPutsThem)
{
    const demo::FormPlaces& form = demo::form_places();
    std::cout << "window " << form.width << " x " << form.height << "\n";
    int right = 0;
    for (const char* action : {"actionEnde", "actionHilfe", demo::kSaveAction, "actionDrucken", "actionDruckvorschau",
                               "actionEinstellungen", "actionSchnittgr_import", "actionNationalerAnhang",
                               "actionCalculation", "action_cal_auto"}) {
        const auto button = form.buttons.find(action);
        ASSERT_NE(button, form.buttons.end()) << action;
        std::cout << action << " " << button->second.first << " " << button->second.second << "\n";
        EXPECT_GT(button->second.first, right) << action << " stands right of the one before it";
        right = button->second.first;
    }
    const auto [width, height] = demo::screen_size();
    EXPECT_GE(width, 2 * form.width);
    EXPECT_GE(height, 2 * form.height);
}

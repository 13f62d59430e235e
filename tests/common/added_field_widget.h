#pragma once
// The window's part of the added field: its spin box under the declared name with its caption, built as
// the recipe builds a field in the form, where the route places it. The run over line 3 (b's line, which
// every program test that types b looks at) puts it in a row of its own at the foot of the first tab's
// dimensions' grid, always on, after the service class and before b in the focus chain: there it takes
// neither width nor height, so the recipe's own fields keep all the room the widest row (the service
// class's) has. Every other run puts it in a row of its own at the foot of the glued-in rods' group, which
// the form enables only with that kind of reinforcement, so the runs reach the field as a user must,
// through the group it sits in.
#include "common/added_field_declaration.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QWidget>

namespace testutil {

// A field of the group the added field joins at the foot of the rods' group.
constexpr const char* kAddedFieldBeside = "ed_GS_le";
// The last field of the service class's row, after which the added field stands in the focus chain.
constexpr const char* kAddedFieldAfterOnTheFirstTab = "rb_Balken_NKL3";
// A field of the first tab's dimensions' grid, at whose foot the added field stands.
constexpr const char* kAddedFieldInTheFirstTabsGrid = "ed_Balken_b";
// The route whose field stands on the first tab before b.
constexpr const char* kAddedFieldFirstTabRoute = "A3";

// Whether this run's added field stands on the first tab, before b.
inline bool added_field_on_the_first_tab() { return added_field_route() == kAddedFieldFirstTabRoute; }

// Adds the field with its caption in a row of its own at the foot of the first tab's dimensions' grid, and
// after the service class's last field in the focus chain; false without the grid.
inline bool add_added_field_to_the_first_tab(QWidget* window)
{
    QWidget* before = window->findChild<QWidget*>(QString::fromLatin1(kAddedFieldAfterOnTheFirstTab));
    QWidget* beside = window->findChild<QWidget*>(QString::fromLatin1(kAddedFieldInTheFirstTabsGrid));
    QWidget* group = beside ? beside->parentWidget() : nullptr;
    if (!before || !group) return false;
    for (auto* grid : group->findChildren<QGridLayout*>()) {
        if (grid->indexOf(beside) < 0) continue;
        auto* caption = new QLabel(QString::fromUtf8(kAddedFieldCaption), group);
        auto* box = new QDoubleSpinBox(group);
        box->setObjectName(QString::fromLatin1(kAddedFieldWidget));
        const int row = grid->rowCount();
        grid->addWidget(caption, row, 0);
        grid->addWidget(box, row, 1);
        QWidget::setTabOrder(before, box);
        return true;
    }
    return false;
}

// Adds the field's row to the grid of `window`'s form that holds kAddedFieldBeside; false without it.
inline bool add_added_field_to_the_rods_group(QWidget* window)
{
    QWidget* beside = window->findChild<QWidget*>(QString::fromLatin1(kAddedFieldBeside));
    QWidget* group = beside ? beside->parentWidget() : nullptr;
    if (!group) return false;
    for (auto* grid : group->findChildren<QGridLayout*>()) {
        if (grid->indexOf(beside) < 0) continue;
        auto* caption = new QLabel(QString::fromUtf8(kAddedFieldCaption), group);
        auto* box = new QDoubleSpinBox(group);
        box->setObjectName(QString::fromLatin1(kAddedFieldWidget));
        const int row = grid->rowCount();
        grid->addWidget(caption, row, 0);
        grid->addWidget(box, row, 1);
        return true;
    }
    return false;
}

// Adds the field where this run's route places it; false where the form lacks the place.
inline bool add_added_field_row(QWidget* window)
{
    return added_field_on_the_first_tab() ? add_added_field_to_the_first_tab(window)
                                          : add_added_field_to_the_rods_group(window);
}

}  // namespace testutil

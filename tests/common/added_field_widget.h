#pragma once
// The window's part of the added field: its spin box under the declared name with its caption, built as
// the recipe builds a field in the form, where the route places it. The run over line 3 (b's line, which
// every program test that types b looks at) puts it in the service class's row of the first tab, the
// widest row of the form, always on and before b in the focus chain, as the form would had it built the
// field there, so that the window grows as wide as a field can make it; every other run puts it in a row
// of its own at the foot of the glued-in rods' group, which the form enables only with that kind of
// reinforcement, so the runs reach the field as a user must, through the group it sits in.
#include "common/added_field_declaration.h"

#include <QBoxLayout>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QWidget>

namespace testutil {

// A field of the group the added field joins at the foot of the rods' group.
constexpr const char* kAddedFieldBeside = "ed_GS_le";
// The last field of the service class's row, the widest of the first tab, after which the added field stands.
constexpr const char* kAddedFieldAfterOnTheFirstTab = "rb_Balken_NKL3";
// The route whose field stands on the first tab before b.
constexpr const char* kAddedFieldFirstTabRoute = "A3";

// Whether this run's added field stands on the first tab, before b.
inline bool added_field_on_the_first_tab() { return added_field_route() == kAddedFieldFirstTabRoute; }

// Adds the field with its caption after the last widget of the service class's row, and after its last
// field in the focus chain, as a field built there by the form comes; false without the row.
inline bool add_added_field_to_the_first_tab(QWidget* window)
{
    QWidget* before = window->findChild<QWidget*>(QString::fromLatin1(kAddedFieldAfterOnTheFirstTab));
    QWidget* group = before ? before->parentWidget() : nullptr;
    if (!group) return false;
    for (auto* row : group->findChildren<QBoxLayout*>()) {
        if (row->indexOf(before) < 0) continue;
        int after = row->indexOf(before);
        for (int i = after + 1; i < row->count(); ++i)
            if (row->itemAt(i)->widget()) after = i;
        auto* caption = new QLabel(QString::fromUtf8(kAddedFieldCaption), group);
        auto* box = new QDoubleSpinBox(group);
        box->setObjectName(QString::fromLatin1(kAddedFieldWidget));
        row->insertWidget(after + 1, caption);
        row->insertWidget(after + 2, box);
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

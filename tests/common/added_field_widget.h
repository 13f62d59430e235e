#pragma once
// The window's part of the added field: its spin box under the declared name with its caption, in a row
// of its own at the foot of the glued-in rods' group, as the recipe builds a field. The form enables
// that group only with its kind of reinforcement, so the runs reach the field as a user must, through
// the group it sits in.
#include "common/added_field_declaration.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QWidget>

namespace testutil {

// A field of the group the added field joins.
constexpr const char* kAddedFieldBeside = "ed_GS_le";

// Adds the field's row to the grid of `window`'s form that holds kAddedFieldBeside; false without it.
inline bool add_added_field_row(QWidget* window)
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

}  // namespace testutil

#pragma once
// The window's part of the added field: its spin box under the declared name with its caption, in a row
// of its own at the foot of the grid that holds the beam's dimensions, as the recipe builds a field.
#include "common/added_field_declaration.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QWidget>

namespace testutil {

inline void add_added_field_row(QGridLayout* grid, QWidget* group)
{
    auto* caption = new QLabel(QString::fromUtf8(kAddedFieldCaption), group);
    auto* box = new QDoubleSpinBox(group);
    box->setObjectName(QString::fromLatin1(kAddedFieldWidget));
    const int row = grid->rowCount();
    grid->addWidget(caption, row, 0);
    grid->addWidget(box, row, 1);
}

}  // namespace testutil

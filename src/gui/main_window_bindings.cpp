// What the bindings share below the window: a combo box's current code and the hooks a test sets. The
// binding table itself is the window's (main_window_binding_table.cpp), so this module does not reach
// up to it.
#include "gui/main_window_bindings.h"
#include <QComboBox>

std::function<void(const char* member, const char* slot)> bind_trace;
std::function<void(MainWindow&)> form_extension;

QVariant current_item_data(const QComboBox* box)
{
    return box->currentIndex() >= 0 ? box->currentData(Qt::UserRole) : QVariant(0);
}

// The names the number fields and the loads' columns give themselves in a message about a refused
// entry. (The ranges of an opened file's values are the core's reading's.)
#include "gui/main_window.h"
#include "gui/main_window_bindings.h"
#include "core/tavo52_data.h"
#include "gui/loads_delegates.h"

void MainWindow::name_number_fields()
{
    for (const FieldBinding& f : field_bindings())
        if (f.screen_name)
            for (QObject* box : f.widgets(*this))
                box->setProperty("feldname", QString::fromUtf8(f.screen_name));
    // The forces' columns, named as the loads' declaration names them.
    for (int c = 0; c < 6; ++c)
        if (delegates_sni[c])
            delegates_sni[c]->setFieldName(QStringLiteral("%1 [%2]").arg(QString::fromUtf8(LOAD_FORCES[c].label),
                                                                         QString::fromUtf8(LOAD_FORCES[c].unit)));
    if (auto* kmod = qobject_cast<SpinBoxDelegate*>(tv_lasten->itemDelegateForColumn(8)))
        kmod->setFieldName(QStringLiteral("k_mod"));
}

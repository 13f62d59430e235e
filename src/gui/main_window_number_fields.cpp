// What the number fields and the loads' number cells are beyond their ranges (the core's): the names
// they give themselves in a message about a refused entry, and the decimals a force cell holds.
#include "gui/main_window.h"
#include "gui/main_window_bindings.h"
#include "core/position_reading.h"
#include "core/tavo52_data.h"
#include "gui/loads_delegates.h"

void MainWindow::describe_number_fields()
{
    for (const FieldBinding& f : field_bindings())
        if (f.screen_name)
            for (QObject* box : f.widgets(*this))
                box->setProperty("feldname", QString::fromUtf8(f.screen_name));
    // The forces' columns, named as the loads' declaration names them.
    for (int c = 0; c < LOADS_FORCES; ++c)
        if (delegates_sni[c]) {
            delegates_sni[c]->setFieldName(QStringLiteral("%1 [%2]").arg(QString::fromUtf8(LOAD_FORCES[c].label),
                                                                         QString::fromUtf8(LOAD_FORCES[c].unit)));
            // A typed force is held as a file's reading holds it, whatever the cells show.
            delegates_sni[c]->setHeldDecimals(FORCE_DECIMALS_HELD);
        }
    if (auto* kmod = qobject_cast<SpinBoxDelegate*>(tv_lasten->itemDelegateForColumn(LOADS_COLUMN_KMOD)))
    {
        kmod->setFieldName(QStringLiteral("k_mod"));
        // A free k_mod is typed in the one range of the core: at least its least value, with the cell's
        // decimals; any larger than the service class's bound is taken as the bound and named.
        kmod->setTypedDecimals(LOAD_KMOD_DECIMALS);
        kmod->setAllowedText([this] {
            int kind = 0, grade = 0, nkl = 0;
            shown_kmod_inputs(&kind, &grade, &nkl);
            return QString::fromStdString(free_kmod_allowed_text(kind, nkl));
        });
    }
}

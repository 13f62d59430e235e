// What the number fields and the loads' number cells are beyond their ranges (the core's): the names
// they give themselves in a message about a refused entry, and the decimals a force cell holds.
#include "gui/main_window.h"
#include "gui/main_window_bindings.h"
#include "core/position_reading.h"
#include "core/tavo52_data.h"
#include "gui/loads_delegates.h"

#include <limits>
#include <utility>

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
        // A free k_mod is typed as a file holds it: any positive number, however written, which the row then
        // takes as the core takes a file's (bound_free_kmods) and names with the text typed.
        kmod->setRange(std::numeric_limits<double>::min(), std::numeric_limits<double>::max());
        kmod->setAnySpelling([this](int row, const QString& typed) {
            kmod_typed_row = row;
            kmod_typed_text = typed;
        });
        // Steps stay among the values a free k_mod is taken as: from 0.001 to the service class's bound.
        kmod->setStepRange([this] { return std::make_pair(LOAD_KMOD_LEAST, free_kmod_bound()); });
        kmod->setAllowedText([this] {
            int kind = 0, grade = 0, nkl = 0;
            shown_kmod_inputs(&kind, &grade, &nkl);
            return QString::fromStdString(free_kmod_allowed_text(kind, nkl));
        });
    }
}

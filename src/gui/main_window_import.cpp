#include "gui/main_window_import.h"

#include "core/import_forces.h"
#include "core/derived_inputs.h"
#include "core/import_loads.h"
#include "core/tavo52_data.h"
#include "core/value_forms.h"
#include "environment/vykexputil.h"
#include "platform/env/qt_message_box.h"
#include "gui/load_names.h"
#include "gui/main_window.h"

#include <QRadioButton>
#include <QString>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <vector>
#include <utility>

namespace {

const QString kMaterialNotTaken = QStringLiteral("Materialdaten nicht importiert: ");

// The component's grade where the lists hold it; otherwise the position keeps its wood kind and grade, and
// the message names the code and why.
bool take_over_material(MainWindow& w, const VYKExportObject* cut, QString& text)
{
    const ImportedGrade grade = imported_cut_grade(cut);
    if (!grade.taken) {
        QString kind;
        for (const QRadioButton* b : {w.rb_holzart_NH, w.rb_holzart_LH, w.rb_holzart_BSH_DIN, w.rb_holzart_BSH_EC})
            if (b->isChecked()) kind = b->text().remove(QLatin1Char('&')) + QStringLiteral(", ");
        text += kMaterialNotTaken + QString::fromStdString(grade.refused) +
                QStringLiteral("; Holzart und Güte bleiben wie gewählt (") + kind + w.cb_holzguete->currentText() +
                QStringLiteral(")\n");
        return false;
    }
    w.choose_wood_kind(grade.holzart);
    // The wood kind is set first: its buttons refill the grade list before the grade is chosen.
    w.cb_holzguete->setCurrentIndex(grade.holzguete);
    text += QStringLiteral("Materialdaten importiert\n");
    return true;
}

// A length in cm taken over as the core takes it: to the tenth of a millimetre, a finer value named
// and one the field does not take refused and named, as a typed one would be. No length (zero or
// negative) leaves the field as it is, and is named. True where the field took it.
bool take_over_length(double cm, QDoubleSpinBox* field, const char* member, QString& text)
{
    const ImportedLength taken = imported_length(cm, member);
    // Both edges carry the section: the same line is named once.
    const QString line = QStringLiteral("  ") + QString::fromStdString(taken.named) + QLatin1Char('\n');
    if (!taken.named.empty() && !text.contains(line)) text += line;
    if (taken.outcome == ImportedLength::TAKEN) field->setValue(taken.mm);
    return taken.outcome == ImportedLength::TAKEN;
}

// Which of b and h the cuts gave the fields.
struct TakenDimensions {
    bool b = false, h = false;
};

void take_over_dimensions(MainWindow& w, const BeamCutInfo& info, QString& text, TakenDimensions& taken)
{
    // The environment gives cm; the fields hold tenths of a millimetre. A cut without cross-section
    // data (zero width or height) leaves the beam as it is.
    taken.b = take_over_length(info.doubles[0], w.ed_Balken_b, "b", text) || taken.b;
    taken.h = take_over_length(info.doubles[1], w.ed_Balken_h, "h", text) || taken.h;
}

// The line of the section's dimensions: each one no cut gave is named with the value it keeps.
QString dimensions_line(const MainWindow& w, const TakenDimensions& taken)
{
    if (taken.b && taken.h) return QStringLiteral("Querschnittsabmessungen importiert\n");
    QStringList kept;
    const auto b = QStringLiteral("b = ") + QString::fromStdString(format_file_double(w.ed_Balken_b->value())) + QStringLiteral(" mm");
    const auto h = QStringLiteral("h = ") + QString::fromStdString(format_file_double(w.ed_Balken_h->value())) + QStringLiteral(" mm");
    if (!taken.b) kept << b;
    if (!taken.h) kept << h;
    const QString stays = kept.join(QStringLiteral(" und ")) + (kept.size() > 1 ? QStringLiteral(" bleiben") : QStringLiteral(" bleibt")) +
                          QStringLiteral(" wie gewählt\n");
    if (!taken.b && !taken.h) return QStringLiteral("Querschnittsabmessungen nicht importiert: ") + stays;
    return QStringLiteral("Querschnittsabmessungen teilweise importiert: ") + (taken.b ? b : h) + QStringLiteral(" übernommen, ") +
           stays;
}

// Runs the importer, takes over material and dimensions and has the core turn the forces of every
// row. Returns 0 after a failure reported in the info text, else 1; `kept` tells whether material or a
// dimension asked for was kept as chosen.
int import_beam_cut_objects(MainWindow& w, QString& info, ImportedRows& table, bool& kept)
{
    static const char* const names[2] = {"linker Rand", "rechter Rand"};
    table = ImportedRows();
    const int rows = import_beam_cut_results(1000, 4159, 0, 1, 2, names);
    if (rows <= 0) return 1;

    ImportedRows turned = imported_force_rows(imported_forces);
    if (turned.status == ImportedRows::NO_HEADER) {
        info += QStringLiteral("  Import fehlgeschlagen\n");
        return 0;
    }
    if (turned.status == ImportedRows::NO_TRANSFORM) {
        info += QStringLiteral("  Fehler bei der Berechnung der Transformationen !!!\n");
        return 0;
    }
    TakenDimensions dimensions;
    for (int i = 0; i < 2; ++i) {
        VYKExportObject* o = imported_force_header(i);
        if (!o) {
            info += QStringLiteral("  Get_BeamCutObjectInfo(") + QString::number(i) + QStringLiteral(") == NULL\n");
            return 0;
        }
        BeamCutInfo cut;
        vyk_export_get_cut_info(o, &cut);
        if (i == 0 && w.cb_import_mat->isChecked()) kept = !take_over_material(w, o, info) || kept;
        if (w.cb_import_geo->isChecked()) {
            take_over_dimensions(w, cut, info, dimensions);
            if (i == 1) {
                info += dimensions_line(w, dimensions);
                kept = kept || !dimensions.b || !dimensions.h;
            }
        }
    }
    table = std::move(turned);
    return 1;
}

} // namespace

int import_beam_cut_results(int a, int b, int c, int d, int n, const char* const* names)
{
    return Import_BeamCutMultiResults(nullptr, a, b, c, d, n, names);
}

bool run_force_import(MainWindow& w)
{
    // Material, dimensions and rows change many inputs; the results follow once, at the end.
    MainWindow::CalcBatch batch(w);
    QString info;
    QString error;
    ImportedRows table;
    bool kept = false;
    import_beam_cut_objects(w, info, table, kept);

    bool ok = true;
    // Nothing came in: the message names the result file or the folder and why.
    const std::string failed = imported_forces_failure();
    if (!failed.empty()) {
        error += QString::fromStdString(failed) + QStringLiteral("\nEs wurden keine Schnittgrößen importiert.\n");
        ok = false;
    }
    int appended = 0;
    QString refused_loads;
    if (w.cb_import_sni->isChecked() && !table.rows.empty() && !table.set_rows.empty()) {
        const ImportedLoads imported = import_loads(table);
        if (!imported.edges_match()) {
            error += QStringLiteral("Fehler! ") + QString::number(imported.left_rows) +
                     QStringLiteral(" Zeilen am linken Rand, ") + QString::number(imported.right_rows) +
                     QStringLiteral(" Zeilen am rechten Rand!\n Import abgebrochen\n");
            ok = false;
        } else {
            QVector<LoadRow> loads;
            loads.reserve(int(imported.loads.size()));
            QString renamed;
            for (const ImportedLoad& l : imported.loads) {
                LoadRow load = l.load;
                // A name the position file cannot hold is taken with stand-ins and named.
                const HeldLoadName held = held_load_name(load.name);
                if (!held.lost.isEmpty())
                    renamed += QStringLiteral("Kombination %1 \"%2\" übernommen als \"%3\": die Positionsdatei kann "
                                              "%4 nicht speichern\n")
                                   .arg(QString::number(l.number), load.name, held.name, lost_characters_text(held.lost));
                load.name = held.name;
                int kind = 0, grade = 0, nkl = 0;
                w.shown_kmod_inputs(&kind, &grade, &nkl);
                renamed += QString::fromStdString(bound_imported_kmod(l.number, load, kind, grade, nkl));
                loads.push_back(load);
            }
            const MainWindow::LoadsBatch rows_batch(w);
            w.append_loads(loads);
            appended = loads.size();
            refused_loads = imported.refused + renamed;
        }
    }
    if (ok) info += QString::number(appended) + QString::fromUtf8(" Schnittgrößenkombinationen importiert\n") + refused_loads;
    // Taken-over dimensions or material may break a rule: the message names it, as the form does.
    const QStringList rules = w.rule_violations();
    if (!rules.isEmpty())
        (error.isEmpty() ? info : error) += QStringLiteral("\nAchtung: die Eingaben verletzen eine Regel; Berechnen, Vorschau und Drucken sind "
                               "gesperrt:\n") +
                rules.join(QLatin1Char('\n')) + QLatin1Char('\n');

    if (!error.isEmpty()) qt_message_box(QMessageBox::Critical, QStringLiteral("Fehler"), error);
    // Whatever was asked for and not taken makes the box a warning.
    else qt_message_box(refused_loads.isEmpty() && rules.isEmpty() && !kept
                            ? QMessageBox::Information
                            : QMessageBox::Warning,
                        QStringLiteral("Info"), info);
    clear_imported_forces();
    return ok;
}

// The tool-bar action's slot: the whole import, its message box and the cleared table.
void MainWindow::schnittgroessen_import()
{
    run_force_import(*this);
}

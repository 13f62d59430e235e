// The loads table: its model, delegates and two-level header, its rows and their class and k_mod
// cells, and the transfer of its rows to and from the data object.
#include "gui/main_window.h"
#include "core/unconfirmed_values.h"
#include "core/value_forms.h"
#include <QAbstractProxyModel>
#include <QHeaderView>
#include <QLocale>
#include <QStandardItemModel>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include "core/position_reading.h"
#include "core/tavo52_data.h"
#include "gui/fixed_text.h"
#include "gui/hierarchical_header.h"
#include "gui/load_names.h"
#include "gui/loads_delegates.h"
#include "materials/annex_link.h"
#include "platform/env/qt_message_box.h"

namespace {

const char* const kTrash = ":/button/images/trash.png";

// Loaded once: every row of the loads table shows the same icon.
const QIcon& trash_icon()
{
    static const QIcon icon(QString::fromLatin1(kTrash));
    return icon;
}

// A class cell's index: the table's own class texts are matched exactly first; any other text as a
// file may spell it.
int class_of_text(const QStringList& texts, const QString& text)
{
    const int k = texts.indexOf(text);
    return k >= 0 ? k : TAVO52_DATA::kled_index_from_text(text);
}

// A number's cell text that reads back as the number itself: with the column's decimals where those hold it,
// with every digit it has where it has more. A cell may show fewer digits; it never holds fewer.
FixedText held_text(double v, int decimals)
{
    const FixedText shown = fixed_text(v, decimals);
    if (shown.value == v || !std::isfinite(v))
        return shown;
    return {QString::number(v, 'g', QLocale::FloatingPointShortest), v};
}

// A k_mod as the messages name it: as the reading and the import name it, the shortest text that reads back as it.
QString kmod_number(double v)
{
    return QString::fromStdString(format_file_double(v));
}

} // namespace

// The loads' model with its delegates and the header model; the parsed loads follow the model.
QStandardItemModel* MainWindow::build_loads_model()
{
    for (int c = 0; c < LOADS_FORCES; ++c) {
        delegates_sni[c] = new SpinBoxDelegate(this, data_object.nk_sni, -LOAD_FORCE_LIMIT, LOAD_FORCE_LIMIT);
        tv_lasten->setItemDelegateForColumn(LOADS_COLUMN_FIRST_FORCE + c, delegates_sni[c]);
        // A force typed as the cell shows it changes no cell, and is the user's value all the same.
        connect(delegates_sni[c], &SpinBoxDelegate::valueGiven, this, [this, c](const QModelIndex& index) {
            if (data_object.open_report.confirm("Last " + std::to_string(index.row() + 1) + " " + LOAD_FORCES[c].label))
                QTimer::singleShot(0, this, [this] { display_nachweise(0); });
        });
    }
    tv_lasten->setItemDelegateForColumn(LOADS_COLUMN_CLASS, new tv_ComboBoxDelegate(this, ec5_names_country() ? 2 : 1));
    tv_lasten->setItemDelegateForColumn(LOADS_COLUMN_KMOD,
                                        new SpinBoxDelegate(this, LOAD_KMOD_DECIMALS, LOAD_KMOD_LEAST,
                                                            std::numeric_limits<double>::max()));
    tv_lasten->setItemDelegateForColumn(LOADS_COLUMN_DELETE, new tv_ButtonDelegate(this));

    for (int k = 0; k <= LOAD_CLASS_FREE; ++k)
        kled_texte << TAVO52_DATA::kled_text_from_index(k, 1);

    lasten_model = new QStandardItemModel(0, LOADS_COLUMNS, this);
    lasten_model->setObjectName(QStringLiteral("lasten_model"));
    // The parsed loads follow the table row by row; an edited cell re-reads only its row.
    connect(lasten_model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) {
                if (!appending_loads) read_table_rows(first, last);
            });
    connect(lasten_model, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int first, int last) {
        table_loads.remove(first, last - first + 1);
        // What the reading replaced in a load removed no longer stands; the loads after it are renumbered.
        loads_removed(data_object, first, last);
    });
    connect(lasten_model, &QAbstractItemModel::modelReset, this, [this] {
        table_loads.clear();
        read_table_rows(0, lasten_model->rowCount() - 1);
    });
    // First: a name the position file cannot hold takes its stand-ins before anything reads it.
    connect(lasten_model, &QStandardItemModel::itemChanged, this, [this](QStandardItem* item) {
        if (item->column() == LOADS_COLUMN_NAME) hold_load_name(item);
        // A force the user typed confirms what the reading put in place of the file's (before the row is calculated).
        const int force = item->column() - LOADS_COLUMN_FIRST_FORCE;
        if (!appending_loads && force >= 0 && force < LOADS_FORCES)
            data_object.open_report.confirm("Last " + std::to_string(item->row() + 1) + " " + LOAD_FORCES[force].label);
    });
    connect(lasten_model, &QStandardItemModel::itemChanged, this,
            [this](QStandardItem* item) { read_table_rows(item->row(), item->row()); });
    auto* header_model = new QStandardItemModel(this);
    init_loads_header_model(header_model);
    return header_model;
}

// The loads' view over the model, with the two-level header.
void MainWindow::attach_loads_view(QStandardItemModel* header_model)
{
    auto* proxy = new ProxyModelWithHeaderModels(this);
    proxy->setSourceModel(lasten_model);
    proxy->setHorizontalHeaderModel(header_model);
    proxy->setVerticalHeaderModel(header_model);
    tv_lasten->setModel(proxy);

    header_view = new HierarchicalHeaderView(Qt::Horizontal, tv_lasten);
    tv_lasten->setHorizontalHeader(header_view);
    set_loads_section_modes();
}

void MainWindow::set_tabelle_nachkomma()
{
    for (SpinBoxDelegate* d : delegates_sni)
        if (d)
            d->setDecimals(data_object.nk_sni);
    // The texts change width with their decimals: the columns are sized for them anew.
    refit_load_columns();
    tv_lasten->viewport()->update();
}

void MainWindow::init_loads_header_model(QStandardItemModel* model)
{
    QList<QStandardItem*> top;
    const char* const names[] = {"Name", "linker Rand ", "rechter Rand", "Lasteinwir-\nkungsdauer", "kmod", ""};
    for (const char* n : names)
        top << new QStandardItem(QObject::tr(n));
    for (int parent : {1, 2}) {
        QList<QStandardItem*> kids;
        for (const char* n : {" Nd", "Vd", "Md"})
            kids << new QStandardItem(QObject::tr(n));
        top[parent]->appendColumn(QList<QStandardItem*>() << kids[0]);
        top[parent]->appendColumn(QList<QStandardItem*>() << kids[1]);
        top[parent]->appendColumn(QList<QStandardItem*>() << kids[2]);
    }
    model->appendRow(top);
}

namespace {

// A force column's cell of the row before, with the number it was written from: a column that
// repeats a number (as zero normal forces do) copies that cell.
struct ForceBefore {
    QStandardItem* cell = nullptr;  // in the table
    double number = 0.0;
    FixedText text;
};

} // namespace

// Cells that repeat from row to row, made once by append_loads and copied: a copy shares the
// cell's data until it is changed.
struct MainWindow::RepeatedCells {
    std::unique_ptr<QStandardItem> klasse[LOAD_CLASS_FREE + 1];
    // The last k_mod cell made, disabled and enabled, with its number.
    struct Kmod {
        std::unique_ptr<QStandardItem> cell;
        double number = 0.0;
        FixedText text;
    } kmod[2];
    std::unique_ptr<QStandardItem> trash;
    ForceBefore force[LOADS_FORCES];
};

namespace {

QStandardItem* copy_of(std::unique_ptr<QStandardItem>& cell, const std::function<QStandardItem*()>& make)
{
    if (!cell)
        cell.reset(make());
    return cell->clone();
}

// A force's cell with three decimals, held to them as a file's reading holds a force; a copy of the
// column's cell of the row before when that one was written from the same number.
QStandardItem* force_cell(double number, ForceBefore* before, FixedText* text)
{
    if (before && before->cell && std::memcmp(&before->number, &number, sizeof number) == 0) {
        *text = before->text;
        return before->cell->clone();
    }
    *text = fixed_text(held_to(number, FORCE_DECIMALS_HELD), FORCE_DECIMALS_HELD);
    auto* cell = new QStandardItem(text->text);
    if (before)
        *before = {cell, number, *text};
    return cell;
}

QStandardItem* kmod_cell(const FixedText& text, bool enabled)
{
    auto* cell = new QStandardItem(text.text);
    cell->setEnabled(enabled);
    return cell;
}

QStandardItem* trash_cell()
{
    auto* cell = new QStandardItem();
    cell->setData(trash_icon(), Qt::DecorationRole);
    return cell;
}

} // namespace

// The cells of one load row; read_back, when given, receives the load as the table's parsed loads
// read those cells, without reading them.
QList<QStandardItem*> MainWindow::load_row_items(const LoadRow& load, LoadRow* read_back, RepeatedCells* repeated) const
{
    // The core's reading brings a file's class into 0 to 8; a row handed in with another (the cells'
    // own arrays hold nine) shows as "ständig", as an unknown class text does.
    const int klasse = load.kled < 0 || load.kled > LOAD_CLASS_FREE ? 0 : load.kled;
    QList<QStandardItem*> row;
    row.reserve(LOADS_COLUMNS);
    row << new QStandardItem(load.name);
    FixedText cells[LOADS_FORCES];
    for (int c = 0; c < LOADS_FORCES; ++c)
        row << force_cell(load.*LOAD_FORCES[c].member, repeated ? &repeated->force[c] : nullptr, &cells[c]);

    const QString klasse_text = kled_texte.value(klasse);
    const bool kmod_enabled = klasse == LOAD_CLASS_FREE;
    // The cell shows the k_mod the calculation takes: a row's own only for "frei", else its class's.
    const double load_kmod = kmod_enabled ? load.kmod : kmod_for(klasse);
    // Held as the core read it: the cell's text reads back as the load's k_mod, whatever it shows.
    FixedText kmod;
    if (!repeated) {
        kmod = held_text(load_kmod, LOAD_KMOD_DECIMALS);
        row << new QStandardItem(klasse_text) << kmod_cell(kmod, kmod_enabled) << trash_cell();
    } else {
        RepeatedCells::Kmod& last = repeated->kmod[kmod_enabled ? 1 : 0];
        if (!last.cell || std::memcmp(&last.number, &load_kmod, sizeof load_kmod) != 0) {
            last.number = load_kmod;
            last.text = held_text(load_kmod, LOAD_KMOD_DECIMALS);
            last.cell.reset(kmod_cell(last.text, kmod_enabled));
        }
        kmod = last.text;
        row << copy_of(repeated->klasse[klasse], [&] { return new QStandardItem(klasse_text); })
            << last.cell->clone() << copy_of(repeated->trash, trash_cell);
    }
    if (read_back) {
        read_back->name = load.name;
        for (int c = 0; c < LOADS_FORCES; ++c) read_back->*LOAD_FORCES[c].member = cells[c].value;
        // As read_table_rows takes the class from the text.
        read_back->kled = class_of_text(kled_texte, klasse_text);
        read_back->kmod = kmod.value;
    }
    return row;
}

void MainWindow::newLast(const LoadRow& load)
{
    lasten_model->appendRow(load_row_items(load, nullptr, nullptr));
    // The rows above keep their height; only the new one is sized.
    if (!loads_batch)
        tv_lasten->resizeRowToContents(lasten_model->rowCount() - 1);
}

void MainWindow::append_loads(const QVector<LoadRow>& loads)
{
    const int first = lasten_model->rowCount();
    // The rows' loads are known as their cells read back; the cells are not parsed again.
    table_loads.resize(first + loads.size());
    RepeatedCells repeated;
    appending_loads = true;
    for (int k = 0; k < loads.size(); ++k)
        lasten_model->appendRow(load_row_items(loads[k], &table_loads[first + k], &repeated));
    appending_loads = false;
    if (!loads_batch)
        for (int r = first; r < lasten_model->rowCount(); ++r)
            tv_lasten->resizeRowToContents(r);
}

MainWindow::LoadsBatch::LoadsBatch(MainWindow& w) : w_(w), calc_(w)
{
    w_.loads_batch = true;
    // Detached from the view, the model takes rows without the view and its proxy following each one.
    if (auto* proxy = qobject_cast<QAbstractProxyModel*>(w_.tv_lasten->model()))
        proxy->setSourceModel(nullptr);
}

MainWindow::LoadsBatch::~LoadsBatch()
{
    w_.loads_batch = false;
    if (auto* proxy = qobject_cast<QAbstractProxyModel*>(w_.tv_lasten->model()))
        proxy->setSourceModel(w_.lasten_model);
    // The header's sections were rebuilt with the model: their sizing modes go on again.
    w_.set_loads_section_modes();
    w_.size_load_rows();
    // New loads are shown as rows entered by hand are: once, when the batch's calculation scope ends.
    w_.display_nachweise_checkauto();
}

void MainWindow::set_loads_section_modes()
{
    header_view->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = LOADS_COLUMN_NAME + 1; c < LOADS_COLUMNS; ++c)
        header_view->setSectionResizeMode(c, QHeaderView::ResizeToContents);
}

// Every load row is one line of the table's font beside the same icon, so every row takes the
// height the first one needs; sizing each row by its contents would lay out the text of every cell.
void MainWindow::size_load_rows()
{
    if (lasten_model->rowCount() == 0)
        return;
    // Sizing the row lays out the header first, which sizes its columns by up to a thousand rows;
    // cells that look alike (classes, k_mod, the delete icon, repeated numbers) are laid out once.
    const CellSizeMemo memo;
    tv_lasten->resizeRowToContents(0);
    tv_lasten->verticalHeader()->setDefaultSectionSize(tv_lasten->rowHeight(0));
}

// The table's rows take their class's k_mod where it differs; the data object then shares them
// without a copy, the calculation reading them only. Reads the beam's kind, grade and service class
// from d, which the fields before the loads have written.
void MainWindow::loads_to_data(TAVO52_DATA& d)
{
    // k_mod of every class but "frei" follows the beam's material and service class.
    const ClassKmods kmods = class_kmods(d.holzart, d.holzguete, d.nkl);
    const auto kmod_of = [&kmods](const LoadRow& row) { return kmods.load(row.kled, row.kmod); };
    d.lasten = QVector<LoadRow>();
    const LoadRow* rows = table_loads.constData();
    int first = 0;
    while (first < table_loads.size() && rows[first].kmod == kmod_of(rows[first]))
        ++first;
    for (int r = first; r < table_loads.size(); ++r)
        table_loads[r].kmod = kmod_of(table_loads.at(r));
    d.lasten = table_loads;
}

void MainWindow::loads_to_form(const TAVO52_DATA& d)
{
    for (const LoadRow& row : d.lasten)
        newLast(row);
}

void MainWindow::read_table_rows(int first, int last)
{
    if (last >= table_loads.size())
        table_loads.resize(lasten_model->rowCount());
    for (int r = first; r <= last; ++r) {
        LoadRow& row = table_loads[r];
        const QStandardItem* name = lasten_model->item(r, LOADS_COLUMN_NAME);
        // A row is read once all its cells are there.
        if (!name || !lasten_model->item(r, LOADS_COLUMN_KMOD))
            continue;
        row.name = name->text();
        for (int c = 0; c < LOADS_FORCES; ++c)
            row.*LOAD_FORCES[c].member = lasten_model->item(r, LOADS_COLUMN_FIRST_FORCE + c)->data(Qt::EditRole).toDouble();
        row.kled = class_of_text(kled_texte, lasten_model->item(r, LOADS_COLUMN_CLASS)->text());
        row.kmod = lasten_model->item(r, LOADS_COLUMN_KMOD)->data(Qt::EditRole).toDouble();
    }
}

void MainWindow::hold_load_name(QStandardItem* item)
{
    const QString entered = item->text();
    const HeldLoadName held = held_load_name(entered);
    if (held.name == entered)
        return;
    item->setText(held.name);
    if (held.lost.isEmpty())
        return;
    const QString text = QStringLiteral("Last %1 \"%2\" übernommen als \"%3\": die Positionsdatei kann %4 nicht "
                                        "speichern.")
                             .arg(QString::number(item->row() + 1), entered, held.name, lost_characters_text(held.lost));
    // Told once the table's editor has closed, not from inside its commit.
    QTimer::singleShot(0, this, [text] {
        qt_message_box(QMessageBox::Information, QStringLiteral("Wert angepasst"), text);
    });
}

void MainWindow::newLast_click()
{
    LoadRow row;
    data_object.lasten.append(row);
    newLast(row);
    display_nachweise_checkauto();
}

void MainWindow::last_click(QModelIndex index)
{
    if (index.column() == LOADS_COLUMN_DELETE)
        lasten_model->removeRow(index.row());
}

double MainWindow::kmod_for(int klasse) const
{
    // The service class as the form's binding reads it (1 where no class is chosen).
    const int nkl = shown_whole(const_cast<MainWindow&>(*this), "nkl", &TAVO52_DATA::nkl, 1);
    const int kind = std::max(0, holzart_index());
    // Without a table value the calculation takes the default 0.9; the cell shows that value.
    return class_kmod(kind, cb_holzguete->currentIndex(), nkl, klasse);
}

void MainWindow::shown_kmod_inputs(int* holzart, int* grade, int* nkl) const
{
    *nkl = shown_whole(const_cast<MainWindow&>(*this), "nkl", &TAVO52_DATA::nkl, 1);
    *holzart = std::max(0, holzart_index());
    *grade = cb_holzguete->currentIndex();
}

double MainWindow::free_kmod_bound(std::string* text) const
{
    int kind = 0, grade = 0, nkl = 0;
    shown_kmod_inputs(&kind, &grade, &nkl);
    if (text)
        *text = free_kmod_max_text(kind, nkl);
    return free_kmod_max(kind, nkl);
}

void MainWindow::bound_free_kmods(int first, int last)
{
    int kind = 0, grade = 0, nkl = 0;
    shown_kmod_inputs(&kind, &grade, &nkl);
    const double bound = free_kmod_bound();
    QStringList named, rules;
    const bool refreshing = refreshing_kmod;
    refreshing_kmod = true;
    for (int r = std::max(0, first); r <= last && r < lasten_model->rowCount(); ++r) {
        const QStandardItem* klasse = lasten_model->item(r, LOADS_COLUMN_CLASS);
        QStandardItem* kmod = lasten_model->item(r, LOADS_COLUMN_KMOD);
        if (!klasse || !kmod || class_of_text(kled_texte, klasse->text()) != LOAD_CLASS_FREE)
            continue;
        const double typed = kmod->data(Qt::EditRole).toDouble();
        // The core's own taking: a file's, an import's and a typed k_mod end alike.
        const double taken = free_kmod_taken(typed, bound);
        if (taken == typed)
            continue;
        kmod->setData(held_text(taken, LOAD_KMOD_DECIMALS).text, Qt::DisplayRole);
        const QStandardItem* name = lasten_model->item(r, LOADS_COLUMN_NAME);
        const QString as_typed = r == kmod_typed_row ? kmod_typed_text : kmod_number(typed);
        named << QStringLiteral("Last %1 \"%2\": k_mod %3 übernommen als %4")
                     .arg(QString::number(r + 1), name ? name->text() : QString(), as_typed, kmod_number(taken));
        const QString rule = QStringLiteral("(k_mod frei ") + QString::fromStdString(free_kmod_rule_text(typed, kind, nkl)) +
                             QLatin1Char(')');
        if (!rules.contains(rule))
            rules << rule;
    }
    kmod_typed_row = -1;
    refreshing_kmod = refreshing;
    if (named.isEmpty())
        return;
    const QString text = (named + rules).join(QLatin1Char('\n'));
    // Told once the table's editor has closed, not from inside its commit.
    QTimer::singleShot(0, this, [text] {
        qt_message_box(QMessageBox::Information, QStringLiteral("Wert angepasst"), text);
    });
}

void MainWindow::update_kmod_column()
{
    double class_kmod[LOAD_CLASS_FREE];
    for (int k = 0; k < LOAD_CLASS_FREE; ++k)
        class_kmod[k] = kmod_for(k);
    // The cells follow what the calculation takes already; their change calculates nothing.
    refreshing_kmod = true;
    for (int r = 0; r < lasten_model->rowCount(); ++r) {
        const QStandardItem* klasse = lasten_model->item(r, LOADS_COLUMN_CLASS);
        QStandardItem* kmod = lasten_model->item(r, LOADS_COLUMN_KMOD);
        if (!klasse || !kmod)
            continue;
        const int index = class_of_text(kled_texte, klasse->text());
        if (index < 0 || index >= LOAD_CLASS_FREE || kmod->data(Qt::EditRole).toDouble() == class_kmod[index])
            continue;
        kmod->setData(held_text(class_kmod[index], LOAD_KMOD_DECIMALS).text, Qt::DisplayRole);
    }
    refreshing_kmod = false;
    // A free k_mod follows the service class's bound.
    bound_free_kmods(0, lasten_model->rowCount() - 1);
}

void MainWindow::update_last_kmod(QStandardItem* item)
{
    if (refreshing_kmod)
        return;
    const int mode = action_cal_auto->isChecked() ? 1 : 0;
    if (item->column() == LOADS_COLUMN_KMOD)
        bound_free_kmods(item->row(), item->row());
    if (item->column() != LOADS_COLUMN_CLASS) {
        display_nachweise(mode);
        return;
    }
    const int r = item->row();
    const bool free = class_of_text(kled_texte, item->text()) == LOAD_CLASS_FREE;
    QStandardItem* kmod_item = lasten_model->item(r, LOADS_COLUMN_KMOD);
    if (kmod_item) {
        kmod_item->setEnabled(free);
        if (!free)
            kmod_item->setData(
                held_text(kmod_for(TAVO52_DATA::kled_index_from_text(item->text())), LOAD_KMOD_DECIMALS).text,
                Qt::DisplayRole);
    }
    display_nachweise(mode);
}

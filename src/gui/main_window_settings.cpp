// The main window's settings: geometry per position, and the user's fonts and colours shared by
// all positions, with the font and colour choices the options dialog offers.
#include "gui/main_window.h"
#include "core/position_files.h"
#include "core/tavo52_data.h"
#include "gui/exit_dialog.h"
#include "gui/hierarchical_header.h"
#include "gui/options_dialog.h"
#include "gui/position_saving.h"
#include "gui/save_transaction.h"
#include "gui/window_settings.h"
#include "platform/env/ini_screen.h"
#include "platform/os/atomic_file.h"
#include <QHeaderView>
#include <cerrno>
#include <sys/stat.h>

namespace {

// The fonts and colours the shared file held when this program read or last saved it. The file is
// shared by every position of the environment: a save that changed none of them writes nothing, so
// that another program's save in between is neither overwritten nor multiplied into copies.
FontsColors fonts_colors_on_disk;
bool fonts_colors_known = false;
// There was no fonts file at start: the first save puts the values shown in a new file, unless
// another position made one meanwhile, which then stays as it is.
bool fonts_file_missing = false;

bool no_file_at(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) != 0 && errno == ENOENT;
}

bool same_fonts_colors(const FontsColors& a, const FontsColors& b)
{
    return a.font == b.font && a.font_table == b.font_table && a.background == b.background &&
           a.ergwin_ok == b.ergwin_ok && a.ergwin_fehler == b.ergwin_fehler && a.toolbar == b.toolbar &&
           a.tabheader == b.tabheader;
}

} // namespace

void MainWindow::loadSettings()
{
    load_window_settings(this, ini_path);
}

void MainWindow::saveSettings()
{
    const SavePress press;
    saveSettings(press);
}

void MainWindow::saveSettings(const SavePress& press)
{
    // A refusal of the folder's lock is named once, by the press, with every file it kept back.
    if (!save_window_settings(press, this, ini_path) && !press.refused_by_lock(ini_path))
        report_failed_save(press, settings_save_failed_path());
}

void MainWindow::loadSettings_fonts_colors()
{
    // DRAM's way was refused at start (and said so): the fonts file there is neither read nor saved.
    if (fonts_path.empty()) {
        fonts_colors_known = false;
        set_application_default_color();
        return;
    }
    const FontsColors fc = read_fonts_colors(fonts_path);
    fonts_colors_known = false;
    fonts_file_missing = no_file_at(fonts_path);
    if (!fc.has_font) {
        set_application_default_color();
        // No fonts in the file (or no file): the defaults shown are what a save need not write. A file
        // that could not be read is the exception: its save asks whether to replace it.
        if (settings_file_unread(fonts_path)) return;
        fonts_colors_on_disk = fc;
        fonts_colors_on_disk.font = font();
        fonts_colors_on_disk.font_table = tv_lasten->font();
        fonts_colors_known = true;
        return;
    }
    setFont(fc.font);
    tv_lasten->setFont(fc.font_table);
    updateAllWidgets(fc.font);
    refit_load_columns();

    color_background = fc.background;
    setStyleSheet(with_window_background(styleSheet(), color_background));
    if (options_dialog) options_dialog->setStyleSheet(dialog_style(color_background));
    if (exit_dialog) exit_dialog->setStyleSheet(dialog_style(color_background));

    color_ergwin_fehler = fc.ergwin_fehler;
    color_ergwin_ok = fc.ergwin_ok;
    show_results();

    color_buttonleiste = fc.toolbar;
    toolBar->setStyleSheet(tool_bar_style(color_buttonleiste));
    color_tabheader = fc.tabheader;
    tv_lasten->setStyleSheet(table_header_style(color_tabheader));
    fonts_colors_on_disk = fc;
    fonts_colors_on_disk.font = font();
    fonts_colors_on_disk.font_table = tv_lasten->font();
    fonts_colors_known = true;
}

void MainWindow::saveSettings_fonts_colors()
{
    const SavePress press;
    saveSettings_fonts_colors(press);
}

void MainWindow::saveSettings_fonts_colors(const SavePress& press)
{
    if (fonts_path.empty()) return;
    FontsColors fc;
    fc.font = font();
    fc.font_table = tv_lasten->font();
    fc.background = color_background;
    fc.ergwin_ok = color_ergwin_ok;
    fc.ergwin_fehler = color_ergwin_fehler;
    fc.toolbar = color_buttonleiste;
    fc.tabheader = color_tabheader;
    if (fonts_colors_known && same_fonts_colors(fc, fonts_colors_on_disk) && !(fonts_file_missing && no_file_at(fonts_path)) &&
        !settings_file_damaged(fonts_path))
        return;
    // Only a plain save is sure to leave these values in the file; after a question the user may have kept another.
    const bool plain_save = !settings_file_unread(fonts_path) && !file_changed_since_seen(fonts_path);
    if (!write_fonts_colors(press, fonts_path, fc)) {
        if (!press.refused_by_lock(fonts_path)) report_failed_save(press, settings_save_failed_path());
        return;
    }
    if (!plain_save) return;
    fonts_colors_on_disk = fc;
    fonts_colors_known = true;
    fonts_file_missing = false;
}

void MainWindow::set_application_default_color()
{
    const FontsColors reset = reset_fonts_colors();
    color_background = reset.background;
    color_ergwin_ok = reset.ergwin_ok;
    color_ergwin_fehler = reset.ergwin_fehler;
    color_buttonleiste = reset.toolbar;
    color_tabheader = reset.tabheader;
    setStyleSheet(with_window_background(styleSheet(), color_background));
    if (options_dialog) options_dialog->setStyleSheet(dialog_style(color_background));
    if (exit_dialog) exit_dialog->setStyleSheet(dialog_style(color_background));
    show_results();
    toolBar->setStyleSheet(tool_bar_style(color_buttonleiste));
    tv_lasten->setStyleSheet(table_header_style(color_tabheader));
}

// A cancelled colour choice keeps the colour there was, instead of turning it black.
void MainWindow::set_application_color_background()
{
    const QColor c = choose_color(color_background, this);
    if (!c.isValid()) return;
    color_background = c;
    setStyleSheet(with_window_background(styleSheet(), c));
    tabWidget->setStyleSheet(tab_widget_style(c));
    if (options_dialog) options_dialog->setStyleSheet(dialog_style(c));
    if (exit_dialog) exit_dialog->setStyleSheet(dialog_style(c));
}

void MainWindow::set_application_color_buttonleiste()
{
    const QColor c = choose_color(color_buttonleiste, this);
    if (!c.isValid()) return;
    color_buttonleiste = c;
    toolBar->setStyleSheet(tool_bar_style(c));
}

void MainWindow::set_application_color_tabheader()
{
    const QColor c = choose_color(color_tabheader, this);
    if (!c.isValid()) return;
    color_tabheader = c;
    tv_lasten->setStyleSheet(table_header_style(c));
}

void MainWindow::set_application_color_ergwin_ok()
{
    const QColor c = choose_color(color_ergwin_ok, this);
    if (!c.isValid()) return;
    color_ergwin_ok = c;
    display_nachweise(0);
}

void MainWindow::set_application_color_ergwin_fehler()
{
    const QColor c = choose_color(color_ergwin_fehler, this);
    if (!c.isValid()) return;
    color_ergwin_fehler = c;
    display_nachweise(0);
}

void MainWindow::set_application_font()
{
    updateAllWidgets(choose_font(font(), nullptr));
}

void MainWindow::set_application_default_font()
{
    const QFont f(QStringLiteral("Arial"), 10);
    tv_lasten->horizontalHeader()->setFont(f);
    tv_lasten->verticalHeader()->setFont(f);
    tv_lasten->setFont(f);
    updateAllWidgets(f);
    refit_load_columns();
}

void MainWindow::set_tabellen_font()
{
    const QFont f = choose_font(tv_lasten->font(), nullptr);
    if (header_view) header_view->setFont(f);
    tv_lasten->horizontalHeader()->setFont(f);
    tv_lasten->verticalHeader()->setFont(f);
    tv_lasten->setFont(f);
    refit_load_columns();
}

void MainWindow::updateAllWidgets(QFont font)
{
    all_widgets_font = font;
    apply_font_to_all_widgets(font);
}

void MainWindow::refit_load_columns()
{
    // A font or decimals change alters no cell, so the view would keep the widths it measured before.
    if (!header_view) return;
    header_view->resizeSections(QHeaderView::ResizeToContents);
    set_loads_section_modes();
    size_load_rows();
}

// The output-list viewer's parts that take a printer or make a dialog: the pages on a printer, a list
// laid out for the print preview, and the preview itself. Apart from oli_viewer.h, so that the
// libraries below the window, which include that one, reach no widget type.
#pragma once
#include "platform/viewer/oli_viewer.h"

class QDialog;
class QPrinter;

namespace oliview {

// The same pages on a printer, or on the printer of a print preview; false when it cannot be drawn on.
bool render_to_printer(const Document& doc, QPrinter* printer);

// A list file laid out once, where every page begins kept; a page is drawn when it is asked for.
// The file must stay as it was while the object lives.
class PagedList {
public:
    PagedList();
    ~PagedList();
    PagedList(const PagedList&) = delete;
    PagedList& operator=(const PagedList&) = delete;
    // False when the list cannot be read or the work was cancelled.
    bool open(const std::string& list_path, const std::string& id, const Progress& progress = Progress());
    int pages() const;
    QImage page(int n, int dpi) const;   // page n (from 1) as a picture of the sheet
    bool print(QPrinter* printer) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The print preview of a list: a private copy of the list laid out once, each page drawn as it
// is shown, page and zoom controls, and a print button through the system's print dialog.
// Deleted when closed; nullptr without widgets, when the list cannot be read or when cancelled,
// with *why (when given) naming the file and the reason ("" when cancelled).
// The copy "tavo-preview-<pid>-XXXXXX.oli" in the temporary folder (TEMP, the system's only where
// TEMP is not set) is removed when the preview
// closes and, for a preview still open, when the program ends.
QDialog* make_preview_dialog(const std::string& list_path, const std::string& title,
                             const Progress& progress = Progress(), std::string* why = nullptr);

} // namespace oliview

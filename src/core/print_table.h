// A table of the printed calculation being put together: column descriptors of the table
// writer and the value arrays they point into (one double or one text cell per row), freed
// when the table goes.
#pragma once
#include "output/oli_table.h"

#include <QString>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

// A utilisation cell whose value the checks could not verify: printed as "n.n.", with its legend.
constexpr double PRINT_CELL_NOT_VERIFIABLE = -8.7654321e306;

class PrintTable {
public:
    PrintTable(int ncols, int nrows);
    ~PrintTable();
    PrintTable(const PrintTable&) = delete;
    PrintTable& operator=(const PrintTable&) = delete;

    // Texts in UTF-8, written into the list in code page 437; a null or empty title is the
    // single blank of an untitled column.
    void row_numbers(const char* heading, int width);
    // A numeric column; returns its value array of one double per row. Values that are no
    // finite number are printed as "n.e." (not verifiable) when the table is written.
    double* numbers(const char* title, const char* heading, const char* unit, int width, int decimals);
    // A column of utilisations ("-"): three decimals, and in a cell where those would hide on which
    // side of 1 or of the limit the value lies, the digits the closing line prints for it.
    double* utilisations(const char* title, const char* heading, int width);
    // A text column of cells of `cell` bytes; returns the zeroed cells.
    char* texts(const char* title, const char* heading, int width, int cell);
    // A short word a text column may show, and what it means: the legend under the table names it
    // when a cell shows it. "n.e." of a value that is no number is named without being told.
    void legend(const char* word, const char* meaning);
    // Every utilisation cell of the table shows "n.n." (the section's result is not verifiable).
    void not_verifiable() { all_not_verifiable_ = true, ++version_; }
    // Why the table's "n.e." values were not determined: the legend names it (UTF-8).
    void undetermined_cause(const std::string& cause) { undetermined_cause_ = cause; }

    // A column's cell of the current row as the table prints it (a utilisation with the digits of its
    // verdict), for the forms below.
    using Printed = std::function<double(const double* column)>;
    // How a row's cell of the column `result` is worked again from printed values: `form(row, at)`, with
    // at(column) the row's printed cell of another column (values printed outside the table are taken as
    // printed by the caller); NaN where the cell is worked from nothing.
    using Form = std::function<double(int row, const Printed& at)>;
    // The columns `deepen` get the decimals (up to kMostDecimals, a small value's row up to its most_decimals) with
    // which every row's `result`
    // reworks from its printed inputs to within one unit of its last printed digit, a utilisation also
    // to the same side of 1 and of the verdict's limit as the value itself.
    void reworks(const double* result, std::vector<const double*> deepen, Form form);
    // A column of strengths or resistances that a utilisation is worked against: each cell shows at least
    // kLeastSignificant digits, so that none shows 0.00 beside a utilisation (f_v,d = 0.0026923 at the least k_mod).
    void significant(const double* column) { significant_.push_back(column), ++version_; }
    static constexpr int kLeastSignificant = 3;
    // A column printed with at least `decimals` decimals (one value, one form in two tables).
    void at_least(const double* column, int decimals);
    // The least decimals of each row's cell of a column, where a row's value needs more than the others' (the
    // mean of two edges): each cell shows its own, so that a value printed elsewhere keeps its one form.
    void row_digits(const double* column, std::vector<int> least);
    // The decimals a column is printed with once its forms rework; -1 for no numeric column.
    int decimals(const double* column);
    // The most decimals a cell of the column shows once its forms rework (a small value's row may take more than
    // the column): the digits a line worked from the column's cells is to reproduce; -1 for no numeric column.
    int deepest_decimals(const double* column);
    static constexpr int kMostDecimals = 6;
    // A value's digits count from its first significant one: a small value (f_v,d = 0.0026923 at the least k_mod)
    // may take decimals beyond kMostDecimals until it shows kMostSignificant digits.
    static constexpr int kMostSignificant = 8;
    static int most_decimals(double v);
    // Whether a small factor's row takes digits of its own (small_row); on, unless a benchmark weighs what the
    // step costs against the same print without it.
    static void own_row_digits(bool on) { own_row_digits_ = on; }

    // The table printed beside this one with rows of the same loads (the plates' two edges): a value both print
    // in a row under one heading takes one form in both.
    void beside(const PrintTable* other) { beside_ = other, ++version_; }

    // The table, then its legend of the short words its cells show.
    void write(FILE* file);
    int columns() const { return used_; }

private:
    struct Rework {
        const double* result;
        std::vector<const double*> deepen;
        Form form;
    };
    OliColumn* next(const char* title, const char* heading, const char* unit, int width, int decimals);
    // Turns a column of utilisations into text cells when one of its values needs more decimals.
    void verdict_cells(int column, const double* v);
    // A numeric column's cells as texts where one of them takes digits of its own; none where none does.
    std::vector<std::string> own_digit_cells(int column, const double* v) const;
    // The column's cells as right-aligned texts, at least `least_width` wide.
    void text_cells(int column, const std::vector<std::string>& cells, int least_width);
    // The decimals of one cell of a numeric column: the column's, the row's own least, and those of another
    // column of the same heading that holds the same value in the row.
    int cell_decimals(int column, int row) const;
    // The k-th numeric column's decimals in a row: its column's and the row's own least.
    int own_decimals(std::size_t k, int row) const;
    // The most decimals of the numeric cells of a row under `heading` that hold v; -1 for none.
    int twin_decimals(const char* heading, int row, double v) const;
    bool is_number_column(int column) const;
    // Deepens the inputs of every form until each row reworks; then widens every numeric column to
    // its longest cell and a blank.
    void settle();
    // How far a row's form lands from its printed result, in units of the result's last digit; a
    // utilisation on another side of a limit is further than any digit. `counted`: false where the row
    // reworks from nothing.
    double row_miss(const Rework& w, int res, int row, bool* counted) const;
    // A row that no column's digits up to kMostDecimals take within a unit (values so small that their digits
    // lie beyond: a strength at the least k_mod) is deepened on its own (`scope_`), up to kMostSignificant
    // digits, so that the other rows of its columns keep theirs.
    bool small_row(int row);
    bool small_row_worked(int row);
    // The decimals of a column in the scope being deepened (the column, or the one row's own), their most, and
    // the setting of them.
    int digits_at(int column) const;
    int most_at(int column) const;
    void set_digits(int column, int decimals);
    // A column's value in a row as it was told (a written column's cells are texts by now).
    double told(int column, int row) const;
    // Deepens the forms' inputs, row by row, of the rows that are small or not (`small`) until all rework; false
    // where its rounds ran out first.
    bool settle_rows(bool small);
    // The form's inputs that can take more digits.
    std::vector<int> deepenable(const Rework& w) const;
    // The row's miss with more[k] digits on inputs[k] (capped), the columns put back.
    double miss_with(const Rework& w, int res, int row, const std::vector<int>& inputs, const std::vector<int>& more);
    void raise(const std::vector<int>& inputs, const std::vector<int>& more);
    // The fewest digits over all inputs together that take the row within a unit, applied; false for none.
    bool fewest_digits(const Rework& w, int res, int row, const std::vector<int>& inputs);
    // Else the digits of the one input that bring the row nearest, or of all together; false for none.
    bool nearest_digits(const Rework& w, int res, int row, const std::vector<int>& inputs, double now);
    // Deepens the inputs of a row that misses by `now` units; true where a column took more digits.
    bool deepen_row(const Rework& w, int res, int row, double now);
    void widen_deepened_columns();
    int column_of(const double* values) const;
    bool is_utilisation(int column) const;
    // A cell as printed: its text and its value; false for a cell that shows no number.
    bool printed_cell(int column, int row, std::string* text, double* value) const;

    std::vector<Rework> reworks_;
    std::vector<const double*> significant_;
    // Gives each cell of the significant columns the decimals of its least significant digits.
    void show_significant_digits();
    int scope_ = -1;   // the row deepened on its own, -1 for whole columns
    // Counts every change of what the digits come from (a column's or a row's digits, a form, a least): a row's
    // smallness and the settled digits hold while it stands.
    int version_ = 0;
    int settled_ = -1, beside_seen_ = 0;                 // the version settled, and the table beside's then
    std::vector<int> small_known_;                       // per row, the version its smallness was worked at
    std::vector<char> small_;
    static bool own_row_digits_;
    std::vector<int> base_width_, base_decimals_;   // per column, as declared

    int ncols_, nrows_;
    bool all_not_verifiable_ = false;
    bool not_verifiable_shown_ = false;
    std::string undetermined_cause_;
    int used_ = 0;
    OliColumn* cols_ = nullptr;
    std::vector<void*> blocks_;
    std::vector<double*> numeric_;
    std::vector<int> numeric_decimals_;
    std::vector<int> numeric_col_;                                    // the column of each of numeric_
    const PrintTable* beside_ = nullptr;
    bool written_ = false;
    std::vector<int> utilisation_cols_;                               // indices into cols_
    std::map<int, std::vector<int>> row_least_;                       // column -> each row's least decimals
    std::vector<std::pair<char*, int>> texts_;                        // text cells and their size
    std::vector<std::pair<const char*, const char*>> words_;          // short word, its meaning
};

// A reworked value counts as the printed one within this share of a unit of the last printed digit: a
// little less than the one unit a reader allows, so that the reader's own arithmetic never tips it.
constexpr double kReworkUnits = 0.9;

// Where a utilisation lies against the verdict: 0 at most 1, 1 within the tolerance, 2 beyond the limit.
int print_verdict_side(double eta);

// A text cut to fit a table cell of `cell` bytes with its terminator.
void print_cell_text(char* cell, int size, const char* text);

// The names of a text column that shows `visible` characters, as they are printed: a name that
// does not fit is cut and marked with "~" (the list's code page has no ellipsis), and cut so that
// two different names never print alike.
std::vector<QString> print_cut_names(const std::vector<QString>& names, int visible);

#include "core/print_table.h"

#include "core/print_text.h"
#include "core/verdict.h"
#include "environment/vyk_startup.h"
#include "helpers/mem_counted.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>

namespace {

// The table writer prints this value as "n.e.", not determinable.
constexpr double NOT_DETERMINABLE = OLI_CELL_NOT_DETERMINED;

void copy_field(char* dst, std::size_t size, const char* utf8)
{
    std::string s = print_cp437(utf8 && *utf8 ? utf8 : " ");
    if (s.size() >= size) s.resize(size - 1);
    std::memcpy(dst, s.c_str(), s.size() + 1);
}

}  // namespace

int print_verdict_side(double eta)
{
    // A rounding of the last binary digit is no side.
    constexpr double kSame = 1e-9;
    return eta <= 1.0 + kSame ? 0 : eta <= VERDICT_ETA_LIMIT + kSame ? 1 : 2;
}

void print_cell_text(char* cell, int size, const char* text)
{
    if (size <= 0) return;
    std::memset(cell, 0, std::size_t(size));
    if (!text) return;
    std::size_t n = std::strlen(text);
    if (n > std::size_t(size - 1)) n = std::size_t(size - 1);   // the last byte stays the terminator
    std::memcpy(cell, text, n);
}

PrintTable::PrintTable(int ncols, int nrows) : ncols_(ncols), nrows_(nrows < 0 ? 0 : nrows)
{
    oli_table_columns_alloc(ncols_, &cols_);
    mem_check_or_exit(cols_);
}

PrintTable::~PrintTable()
{
    for (void* p : blocks_) vyk_free(__FILE__, __LINE__, "table values", p);
    mem_free_and_null(&cols_);
}

OliColumn* PrintTable::next(const char* title, const char* heading, const char* unit, int width, int decimals)
{
    if (used_ >= ncols_) return nullptr;
    OliColumn& c = cols_[used_++];
    copy_field(c.title, sizeof c.title, title);
    copy_field(c.short_title, sizeof c.short_title, heading);
    copy_field(c.type, sizeof c.type, unit);
    c.width = width;
    c.decimals = decimals;
    c.factor = 1.0;
    base_width_.push_back(width);
    base_decimals_.push_back(decimals);
    ++version_;
    return &c;
}

void PrintTable::row_numbers(const char* heading, int width) { next(" ", heading, "ZZ", width, 0); }

double* PrintTable::numbers(const char* title, const char* heading, const char* unit, int width, int decimals)
{
    OliColumn* c = next(title, heading, unit, width, decimals);
    // One slot more than rows, so that a table without rows still has its array.
    void* p = vyk_realloc(__FILE__, __LINE__, "table values", nullptr, sizeof(double) * std::size_t(nrows_ + 1));
    mem_check_or_exit(p);
    blocks_.push_back(p);
    double* v = static_cast<double*>(p);
    for (int i = 0; i <= nrows_; ++i) v[i] = 0.0;
    if (c) {
        c->values = v;
        numeric_.push_back(v);
        numeric_decimals_.push_back(decimals);
        numeric_col_.push_back(used_ - 1);
    }
    return v;
}

double* PrintTable::utilisations(const char* title, const char* heading, int width)
{
    if (used_ < ncols_) utilisation_cols_.push_back(used_);
    return numbers(title, heading, "-", width, VERDICT_DECIMALS);
}

void PrintTable::verdict_cells(int column, const double* v)
{
    OliColumn& c = cols_[column];
    const double half_step = 0.5 * std::pow(10.0, -c.decimals);
    std::vector<std::string> cells;
    bool more_digits = false;
    for (int i = 0; i < nrows_; ++i) {
        std::string s = "n.e. ";   // as the writer prints a value that is no number
        if (all_not_verifiable_ || v[i] == PRINT_CELL_NOT_VERIFIABLE) {
            s = "n.n.";
            more_digits = true;   // only a text cell shows the word
            not_verifiable_shown_ = true;
        } else if (std::isfinite(v[i]) && v[i] != NOT_DETERMINABLE) {
            s = verdict_printed(std::fabs(v[i]) < half_step ? 0.0 : v[i]);
            more_digits = more_digits || int(s.size() - s.find('.') - 1) > c.decimals;
        }
        cells.push_back(s);
    }
    if (more_digits) text_cells(column, cells, cols_[column].width);
}

std::vector<std::string> PrintTable::own_digit_cells(int column, const double* v) const
{
    std::vector<std::string> cells;
    bool own = false;
    for (int i = 0; i < nrows_; ++i) {
        const int decimals = cell_decimals(column, i);
        own = own || decimals != cols_[column].decimals;
        std::string s = "n.e. ";   // as the writer prints a value that is no number
        if (std::isfinite(v[i]) && v[i] != NOT_DETERMINABLE) {
            char buf[64];
            // A value that shows as zero shows no sign.
            std::snprintf(buf, sizeof buf, "%.*f", decimals, std::fabs(v[i]) < 0.5 * std::pow(10.0, -decimals) ? 0.0 : v[i]);
            s = buf;
        }
        cells.push_back(s);
    }
    return own ? cells : std::vector<std::string>();
}

void PrintTable::text_cells(int column, const std::vector<std::string>& cells, int least_width)
{
    OliColumn& c = cols_[column];
    int widest = 0;
    for (const std::string& s : cells) widest = std::max(widest, int(s.size()));
    // A text cell shows one blank and width - 1 characters, left-aligned in the width the writer
    // gives the column (widened to its heading and unit): right-aligned here in that width.
    const std::string unit = c.type;
    const int width = std::max({least_width, widest + 1, oli_visible_length(c.short_title) + (column > 0 ? 1 : 0),
                                oli_visible_length(unit.c_str()) + 1});
    const std::size_t stride = std::size_t(width);
    void* p = vyk_realloc(__FILE__, __LINE__, "table texts", nullptr, stride * std::size_t(nrows_ + 1));
    mem_check_or_exit(p);
    blocks_.push_back(p);
    char* text = static_cast<char*>(p);
    std::memset(text, 0, stride * std::size_t(nrows_ + 1));
    for (int i = 0; i < nrows_; ++i) {
        const std::string cell = std::string(std::size_t(width - 1) - cells[i].size(), ' ') + cells[i];
        std::memcpy(text + stride * std::size_t(i), cell.c_str(), cell.size());
    }
    const std::string type = "TXT " + unit;
    print_cell_text(c.type, int(sizeof c.type), type.c_str());
    c.width = width;
    c.decimals = width;
    c.values = text;
}

char* PrintTable::texts(const char* title, const char* heading, int width, int cell)
{
    OliColumn* c = next(title, heading, "TXT", width, cell);
    std::size_t size = std::size_t(cell) * std::size_t(nrows_ + 1);
    void* p = vyk_realloc(__FILE__, __LINE__, "table texts", nullptr, size);
    mem_check_or_exit(p);
    blocks_.push_back(p);
    std::memset(p, 0, size);
    if (c) {
        c->values = p;
        texts_.emplace_back(static_cast<char*>(p), cell);
    }
    return static_cast<char*>(p);
}

int PrintTable::column_of(const double* values) const
{
    for (int c = 0; c < used_; ++c)
        if (values && cols_[c].values == values) return c;
    return -1;
}

bool PrintTable::is_utilisation(int column) const
{
    return std::find(utilisation_cols_.begin(), utilisation_cols_.end(), column) != utilisation_cols_.end();
}

bool PrintTable::printed_cell(int column, int row, std::string* text, double* value) const
{
    const double v = static_cast<const double*>(cols_[column].values)[row];
    if (!std::isfinite(v) || v == NOT_DETERMINABLE || v == PRINT_CELL_NOT_VERIFIABLE) return false;
    if (is_utilisation(column)) {
        if (all_not_verifiable_) return false;
        *text = verdict_printed(v);
    } else {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*f", cell_decimals(column, row), v);
        *text = buf;
    }
    *value = std::strtod(text->c_str(), nullptr);
    return true;
}

void PrintTable::reworks(const double* result, std::vector<const double*> deepen, Form form)
{
    reworks_.push_back({result, std::move(deepen), std::move(form)});
    ++version_;
}

void PrintTable::at_least(const double* column, int decimals)
{
    const int c = column_of(column);
    if (c >= 0 && cols_[c].decimals < decimals) cols_[c].decimals = std::min(decimals, kMostDecimals), ++version_;
}

int PrintTable::most_decimals(double v)
{
    if (!std::isfinite(v) || v == 0.0 || v == NOT_DETERMINABLE || v == PRINT_CELL_NOT_VERIFIABLE) return kMostDecimals;
    const int first = int(std::floor(std::log10(std::fabs(v))));   // the place of the first significant digit
    return std::max(kMostDecimals, kMostSignificant - 1 - first);
}

double PrintTable::told(int column, int row) const
{
    const auto at = std::find(numeric_col_.begin(), numeric_col_.end(), column);
    if (at == numeric_col_.end() || row < 0 || row >= nrows_) return std::nan("");
    return numeric_[std::size_t(at - numeric_col_.begin())][row];
}

int PrintTable::digits_at(int column) const
{
    int decimals = cols_[column].decimals;
    const auto least = row_least_.find(column);
    if (scope_ >= 0 && least != row_least_.end() && scope_ < int(least->second.size()))
        decimals = std::max(decimals, least->second[std::size_t(scope_)]);
    return decimals;
}

int PrintTable::most_at(int column) const { return scope_ < 0 ? kMostDecimals : most_decimals(told(column, scope_)); }

void PrintTable::set_digits(int column, int decimals)
{
    if (scope_ < 0) {
        cols_[column].decimals = decimals;
        return;
    }
    std::vector<int>& least = row_least_[column];
    if (int(least.size()) < nrows_) least.resize(std::size_t(nrows_), 0);
    least[std::size_t(scope_)] = decimals;
}

bool PrintTable::own_row_digits_ = true;

bool PrintTable::small_row(int row)
{
    if (!own_row_digits_) return false;
    // Asked again only after a column or row took digits since it was answered: the answer comes from them alone.
    if (small_known_.size() != std::size_t(nrows_)) small_known_.assign(std::size_t(nrows_), -1), small_.assign(std::size_t(nrows_), 0);
    if (small_known_[std::size_t(row)] == version_) return small_[std::size_t(row)] != 0;
    const bool small = small_row_worked(row);
    small_known_[std::size_t(row)] = version_;
    small_[std::size_t(row)] = small ? 1 : 0;
    return small;
}

bool PrintTable::small_row_worked(int row)
{
    // A strength or resistance below a tenth (f_m,d = 0.036923 at k_mod 0.002, f_t,90,d = 0.0011538 at 0.003) shows
    // at most five digits at kMostDecimals: its row is a small factor's, whose digits are no other row's.
    constexpr double kSmallStrength = 0.1;
    for (const double* column : significant_) {
        const double v = column[row];
        if (std::isfinite(v) && v != 0.0 && std::fabs(v) < kSmallStrength && v != NOT_DETERMINABLE) return true;
    }
    // Any of its forms with the inputs' columns at their most (those at it already as they are): a row that one
    // form leaves out of reach takes all its digits on its own, so that no form of it deepens a whole column.
    for (const Rework& w : reworks_) {
        const int res = column_of(w.result);
        if (res < 0) continue;
        const std::vector<int> inputs = deepenable(w);
        if (miss_with(w, res, row, inputs, std::vector<int>(inputs.size(), kMostDecimals)) > kReworkUnits) return true;
    }
    return false;
}

void PrintTable::row_digits(const double* column, std::vector<int> least)
{
    const int c = column_of(column);
    if (c >= 0) row_least_[c] = std::move(least);
    ++version_;
}

bool PrintTable::is_number_column(int column) const
{
    return std::strncmp(cols_[column].type, "TXT", 3) != 0 && std::strcmp(cols_[column].type, "ZZ") != 0 &&
           !is_utilisation(column);
}

int PrintTable::own_decimals(std::size_t k, int row) const
{
    const int column = numeric_col_[k];
    // A written table's columns are texts by now: their digits are those it was written with.
    int decimals = written_ ? numeric_decimals_[k] : cols_[column].decimals;
    const auto least = row_least_.find(column);
    if (least != row_least_.end() && row < int(least->second.size())) decimals = std::max(decimals, least->second[std::size_t(row)]);
    return std::min(decimals, most_decimals(numeric_[k][row]));
}

int PrintTable::twin_decimals(const char* heading, int row, double v) const
{
    int decimals = -1;
    if (row >= nrows_) return decimals;
    for (std::size_t k = 0; k < numeric_.size(); ++k) {
        const int column = numeric_col_[k];
        if (is_utilisation(column) || std::strcmp(cols_[column].short_title, heading) != 0) continue;
        if (std::fabs(numeric_[k][row] - v) <= 1e-12 * std::fabs(v)) decimals = std::max(decimals, own_decimals(k, row));
    }
    return decimals;
}

int PrintTable::cell_decimals(int column, int row) const
{
    const auto at = std::find(numeric_col_.begin(), numeric_col_.end(), column);
    if (at == numeric_col_.end() || is_utilisation(column)) return cols_[column].decimals;
    const std::size_t k = std::size_t(at - numeric_col_.begin());
    int decimals = own_decimals(k, row);
    // One value in two columns of one heading (both edges' F_tV,d of a load with the same |V_d| at both, in one
    // table or in the one beside it) takes the deeper of their digits in both.
    const double v = numeric_[k][row];
    if (!std::isfinite(v)) return decimals;
    decimals = std::max(decimals, twin_decimals(cols_[column].short_title, row, v));
    if (beside_) decimals = std::max(decimals, beside_->twin_decimals(cols_[column].short_title, row, v));
    return decimals;
}

int PrintTable::decimals(const double* column)
{
    settle();
    const int c = column_of(column);
    return c < 0 ? -1 : cols_[c].decimals;
}

int PrintTable::deepest_decimals(const double* column)
{
    settle();
    const int c = column_of(column);
    if (c < 0) return -1;
    int deepest = cols_[c].decimals;
    for (int row = 0; row < nrows_; ++row) deepest = std::max(deepest, cell_decimals(c, row));
    return deepest;
}

double PrintTable::row_miss(const Rework& w, int res, int row, bool* counted) const
{
    *counted = false;
    std::string text;
    double shown = 0.0;
    if (!printed_cell(res, row, &text, &shown)) return 0.0;
    bool inputs = true;
    const Printed at = [&](const double* column) {
        const int c = column_of(column);
        std::string t;
        double v = std::nan("");
        if (c < 0 || !printed_cell(c, row, &t, &v)) inputs = false;
        return v;
    };
    const double again = w.form(row, at);
    if (!inputs) return 0.0;
    if (!std::isfinite(again)) {
        // Worked from the values themselves the form gives a number: the printed inputs are too coarse (a divisor
        // that shows as 0.00), as far off as a row can be. A form that gives none either works from nothing.
        const Printed held = [&](const double* column) {
            const int c = column_of(column);
            return c < 0 ? std::nan("") : static_cast<const double*>(cols_[c].values)[row];
        };
        if (!std::isfinite(w.form(row, held))) return 0.0;
        *counted = true;
        return std::numeric_limits<double>::infinity();
    }
    *counted = true;
    const std::size_t point = text.find('.');
    const int digits = point == std::string::npos ? 0 : int(text.size() - point - 1);
    const double units = std::fabs(again - shown) / std::pow(10.0, -digits);
    const double value = static_cast<const double*>(cols_[res].values)[row];
    constexpr double kOtherSide = 1e6;
    return is_utilisation(res) && print_verdict_side(again) != print_verdict_side(value) ? units + kOtherSide : units;
}

std::vector<int> PrintTable::deepenable(const Rework& w) const
{
    std::vector<int> inputs;
    for (const double* d : w.deepen) {
        const int c = column_of(d);
        if (c >= 0 && digits_at(c) < most_at(c)) inputs.push_back(c);
    }
    return inputs;
}

double PrintTable::miss_with(const Rework& w, int res, int row, const std::vector<int>& inputs, const std::vector<int>& more)
{
    std::vector<int> was;
    for (std::size_t k = 0; k < inputs.size(); ++k) {
        was.push_back(digits_at(inputs[k]));
        set_digits(inputs[k], std::min(was.back() + more[k], most_at(inputs[k])));
    }
    bool counted = false;
    const double m = row_miss(w, res, row, &counted);
    for (std::size_t k = 0; k < inputs.size(); ++k) set_digits(inputs[k], was[k]);
    return m;
}

void PrintTable::raise(const std::vector<int>& inputs, const std::vector<int>& more)
{
    for (std::size_t k = 0; k < inputs.size(); ++k)
        set_digits(inputs[k], std::min(digits_at(inputs[k]) + more[k], most_at(inputs[k])));
    ++version_;
}

bool PrintTable::fewest_digits(const Rework& w, int res, int row, const std::vector<int>& inputs)
{
    // Every way to share `cost` digits among the inputs, each up to its room below the most.
    std::vector<int> room;
    int all_room = 0;
    for (int c : inputs) room.push_back(most_at(c) - digits_at(c)), all_room += room.back();
    std::vector<int> best, more(inputs.size(), 0);
    double best_miss = kReworkUnits;
    const std::function<void(std::size_t, int)> share = [&](std::size_t k, int left) {
        if (k + 1 == inputs.size()) {
            if (left > room[k]) return;
            more[k] = left;
            const double m = miss_with(w, res, row, inputs, more);
            if (m <= kReworkUnits && (best.empty() || m < best_miss)) best = more, best_miss = m;
            return;
        }
        for (int here = std::min(left, room[k]); here >= 0; --here) {
            more[k] = here;
            share(k + 1, left - here);
        }
    };
    for (int cost = 1; cost <= all_room && best.empty(); ++cost) share(0, cost);
    if (best.empty()) return false;
    raise(inputs, best);
    return true;
}

bool PrintTable::nearest_digits(const Rework& w, int res, int row, const std::vector<int>& inputs, double now)
{
    int most_room = 0;
    for (int c : inputs) most_room = std::max(most_room, most_at(c) - digits_at(c));
    for (int step = 1; step <= most_room; ++step) {
        int nearest = -1;
        double nearest_miss = now;
        for (std::size_t k = 0; k < inputs.size(); ++k) {
            std::vector<int> one(inputs.size(), 0);
            one[k] = step;
            const double m = miss_with(w, res, row, inputs, one);
            if (m < nearest_miss) nearest = int(k), nearest_miss = m;
        }
        std::vector<int> more(inputs.size(), 0);
        if (nearest >= 0) more[std::size_t(nearest)] = step;
        else more.assign(inputs.size(), step);
        if (nearest >= 0 || miss_with(w, res, row, inputs, more) < now) {
            raise(inputs, more);
            return true;
        }
    }
    return false;
}

bool PrintTable::deepen_row(const Rework& w, int res, int row, double now)
{
    const std::vector<int> inputs = deepenable(w);
    if (inputs.empty()) return false;
    // The fewest digits, over all inputs together, that take the row within a unit; of as many, the nearest.
    // An input whose next digit rounds as before (4.7098 shows 4.71 and 4.710) may need two. No digits take
    // it within a unit: the one input whose digits bring it nearest, else all together (two roundings that
    // cancel); a row that no digit brings nearer (values that do not belong together) keeps its digits.
    return fewest_digits(w, res, row, inputs) || nearest_digits(w, res, row, inputs, now);
}

void PrintTable::widen_deepened_columns()
{
    // A column with more decimals is as much wider; the writer widens it further to its values.
    for (int c = 0; c < used_; ++c) {
        if (std::strncmp(cols_[c].type, "TXT", 3) == 0 || std::strcmp(cols_[c].type, "ZZ") == 0 || is_utilisation(c)) continue;
        cols_[c].width = base_width_[c] + std::max(0, cols_[c].decimals - base_decimals_[c]);
    }
}

void PrintTable::show_significant_digits()
{
    for (const double* column : significant_) {
        const int c = column_of(column);
        if (c < 0) continue;
        for (int row = 0; row < nrows_; ++row) {
            const double v = column[row];
            if (!std::isfinite(v) || v == 0.0 || v == NOT_DETERMINABLE || v == PRINT_CELL_NOT_VERIFIABLE) continue;
            const int first = int(std::floor(std::log10(std::fabs(v))));
            const int need = std::min(kLeastSignificant - 1 - first, most_decimals(v));
            if (need <= cell_decimals(c, row)) continue;
            std::vector<int>& least = row_least_[c];
            if (int(least.size()) < nrows_) least.resize(std::size_t(nrows_), 0);
            least[std::size_t(row)] = need;
            ++version_;
        }
    }
}

bool PrintTable::settle_rows(bool small)
{
    // One row deepened at a time, then every form again with the deeper column, until all rework. Only a row
    // that misses is asked whether it is small: a row that reworks takes no digits in either scope.
    constexpr int kMostRounds = 256;
    for (int round = 0; round < kMostRounds; ++round) {
        bool deepened = false;
        for (const Rework& w : reworks_) {
            const int res = column_of(w.result);
            for (int row = 0; res >= 0 && row < nrows_ && !deepened; ++row) {
                bool counted = false;
                const double now = row_miss(w, res, row, &counted);
                if (!counted || now <= kReworkUnits || small_row(row) != small) continue;
                scope_ = small ? row : -1;
                deepened = deepen_row(w, res, row, now);
                scope_ = -1;
            }
            if (deepened) break;
        }
        if (!deepened) return true;
    }
    return false;
}

void PrintTable::settle()
{
    // Settled once: again only after something its digits come from changed (a form, a least, the table beside).
    const int beside = beside_ ? beside_->version_ : 0;
    if (settled_ == version_ && beside_seen_ == beside) return;
    // The columns first, by their usual rows; then each small row takes the digits of its own that it needs.
    show_significant_digits();
    const bool whole = settle_rows(false) && settle_rows(true);
    widen_deepened_columns();
    // Rounds cut short settle on when asked again, as they did.
    settled_ = whole ? version_ : -1;
    beside_seen_ = beside;
}

void PrintTable::legend(const char* word, const char* meaning) { words_.emplace_back(word, meaning); }

void PrintTable::write(FILE* file)
{
    settle();
    for (std::size_t k = 0; k < numeric_.size(); ++k) {
        const int c = column_of(numeric_[k]);
        if (c >= 0) numeric_decimals_[k] = cols_[c].decimals;
    }
    bool undetermined = false;
    // A cell with digits of its own (a row that needs more, one value in two columns) makes its column a text's;
    // every column's cells are told before any turns into texts.
    std::vector<std::pair<int, std::vector<std::string>>> own;
    for (int col = 0; col < used_; ++col)
        if (is_number_column(col)) own.emplace_back(col, own_digit_cells(col, static_cast<const double*>(cols_[col].values)));
    written_ = true;
    ++version_;   // its columns turn into texts: what asks it later settles it as it stands then
    for (const auto& cells : own)
        if (!cells.second.empty()) text_cells(cells.first, cells.second, cols_[cells.first].width + 1);   // a number's blank
    for (int col : utilisation_cols_) {
        double* v = static_cast<double*>(const_cast<void*>(cols_[col].values));
        verdict_cells(col, v);
        // A cell of "n.n." shows as text: its value is no undetermined number.
        for (int i = 0; i < nrows_; ++i)
            if (all_not_verifiable_ || v[i] == PRINT_CELL_NOT_VERIFIABLE) v[i] = 0.0;
    }
    for (std::size_t k = 0; k < numeric_.size(); ++k) {
        double* v = numeric_[k];
        // A value that shows as zero at the column's decimals is printed without a sign ("0.000", never
        // "-0.000"): -0 from a product with a zero force, or a small negative rounding to zero.
        const double half_step = 0.5 * std::pow(10.0, -std::max(numeric_decimals_[k], 0));
        for (int i = 0; i < nrows_; ++i) {
            if (!std::isfinite(v[i]) || v[i] == NOT_DETERMINABLE) {
                v[i] = NOT_DETERMINABLE;
                undetermined = true;
            } else if (std::fabs(v[i]) < half_step) {
                v[i] = 0.0;
            }
        }
    }
    OliTabelle(file, used_, nrows_, cols_, nullptr, nullptr, 0, OLI_TABLE_PLAIN, nullptr, nullptr, 0, nullptr);
    // Every short word a cell shows is explained under the table, in the order it was told.
    std::string text = undetermined ? "n.e.: nicht ermittelbar" : "";
    if (undetermined && !undetermined_cause_.empty()) text = "n.e.: nicht ermittelt, " + undetermined_cause_;

    for (const auto& w : words_) {
        bool shown = false;
        for (const auto& col : texts_)
            for (int i = 0; i < nrows_ && !shown; ++i) shown = std::strcmp(col.first + std::size_t(col.second) * i, w.first) == 0;
        if (shown) text += (text.empty() ? "" : "; ") + std::string(w.first) + ": " + w.second;
    }
    if (not_verifiable_shown_ && text.find("n.n.: ") == std::string::npos)
        text += (text.empty() ? "" : "; ") + std::string("n.n.: nicht nachweisbar");
    if (!text.empty()) print_text(file, "%s", print_symbols(text).c_str());
}

namespace {

// The mark of a cut name: code page 437 has no ellipsis, and "~" is drawn by every viewer.
const QChar kCutMark = QLatin1Char('~');

// The cut forms of one name: its head and the mark; then the head, the mark and ever more of its
// end; then its first letters and ever later windows of its middle between marks; then windows alone.
std::vector<QString> cut_forms(const QString& s, int visible)
{
    std::vector<QString> out;
    if (visible < 3) {
        out.push_back(s.left(std::max(visible, 0)));
        return out;
    }
    out.push_back(s.left(visible - 1) + kCutMark);
    for (int t = 1; t <= visible - 3; ++t) out.push_back(s.left(visible - 1 - t) + kCutMark + s.right(t));
    const int head = std::min(4, visible - 5);
    if (head > 0)
        for (int q = head + 1; q + visible - head - 2 <= s.size(); ++q)
            out.push_back(s.left(head) + kCutMark + s.mid(q, visible - head - 2) + kCutMark);
    for (int q = 1; q + visible - 2 <= s.size(); ++q) out.push_back(kCutMark + s.mid(q, visible - 2) + kCutMark);
    return out;
}

}  // namespace

std::vector<QString> print_cut_names(const std::vector<QString>& names, int visible)
{
    std::vector<QString> out(names);
    std::set<QString> taken;   // what is printed already: whole names, then chosen cuts
    std::map<QString, std::vector<QString>> groups;   // long names by their first cut form
    for (const QString& n : names) {
        if (n.size() <= visible) {
            taken.insert(n);
            continue;
        }
        std::vector<QString>& g = groups[cut_forms(n, visible).front()];
        if (std::find(g.begin(), g.end(), n) == g.end()) g.push_back(n);
    }
    std::map<QString, QString> printed;
    for (const auto& group : groups) {
        const std::vector<QString>& g = group.second;
        // the first kind of cut that tells every name of the group from the others and from all
        // that is printed already
        std::vector<std::vector<QString>> forms;
        size_t kinds = 0;
        for (const QString& n : g) {
            forms.push_back(cut_forms(n, visible));
            kinds = std::max(kinds, forms.back().size());
        }
        size_t chosen = kinds;
        for (size_t k = 0; k < kinds && chosen == kinds; ++k) {
            std::set<QString> seen;
            bool ok = true;
            for (const auto& f : forms) {
                const QString& c = f[std::min(k, f.size() - 1)];
                ok = ok && !taken.count(c) && seen.insert(c).second;
            }
            if (ok) chosen = k;
        }
        for (size_t i = 0; i < g.size(); ++i) {
            QString c = forms[i][std::min(chosen, forms[i].size() - 1)];
            // no cut tells them apart: the name's place in the group does
            if (chosen == kinds) {
                const QString number = QString::number(i + 1);
                c = g[i].left(std::max(0, visible - 1 - int(number.size()))) + kCutMark + number;
            }
            taken.insert(c);
            printed[g[i]] = c;
        }
    }
    for (QString& n : out)
        if (n.size() > visible) n = printed[n];
    return out;
}

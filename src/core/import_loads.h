// Imported internal forces turned into rows of the loads table: the first set's rows give the left
// edge of each combination, the second set's the right edge, in the same order.
#pragma once
#include "core/import_forces.h"
#include "core/tavo52_data.h"
#include "environment/vykexport.h"

#include <QString>
#include <string>
#include <vector>

// One row of the imported table, its forces already turned into the member's axes. The tool gives
// each row at both edges; a row of the first set stands for the left edge, one of the second for the right.
struct ImportedForceRow {
    // Forces along x, y, z and moments about x, y, z (kN, kNm): N_d is along x, V_d along z, M_d about y.
    double left[6] = {}, right[6] = {};
    double kmod = 0;           // as the tool wrote it, in single precision
    bool accidental = false;   // an accidental combination
    std::string name;          // the combination's name, in the DOS code page
};

// A load the table takes, with its combination's number (from 1) for the import's message.
struct ImportedLoad {
    int number = 0;
    LoadRow load;
};

struct ImportedLoads {
    // The rows of the left and the right edge; the loads are made only when they are as many.
    int left_rows = 0, right_rows = 0;
    std::vector<ImportedLoad> loads;
    QString refused;   // one line per combination that fails the checks of a typed load

    bool edges_match() const { return left_rows == right_rows; }
};

// The load-duration class of an imported combination: an accidental one's is "außergewöhnlich", any
// other's "frei", which keeps the tool's k_mod.
constexpr int IMPORT_CLASS_ACCIDENTAL = 6;
constexpr int IMPORT_CLASS_OTHER = LOAD_CLASS_FREE;

// The k_mod a load takes in the beam's kind, grade and service class: a "frei" load's from the tool
// into its range (free_kmod_taken: above the service class's bound the bound, whatever its size), any
// other class's its own (an accidental combination's in NKL 3 is 0.9, whatever the tool wrote). The
// line of the import's message that names a k_mod taken otherwise (UTF-8), "" when it stands.
std::string bound_imported_kmod(int number, LoadRow& load, int holzart, int grade, int nkl);

// The loads of the imported rows: set_rows[s] rows belong to set s, the sets one after the other;
// only the first two sets are read, and no row beyond rows.
ImportedLoads import_loads(const std::vector<ImportedForceRow>& rows, const std::vector<int>& set_rows);

// The imported table's rows with their forces in the member's axes, and the rows of each set.
struct ImportedRows {
    enum Status {
        TURNED,          // every row turned (none when the table is empty)
        NO_HEADER,       // a set's cut object is missing
        NO_TRANSFORM,    // the two cuts give no common system
    } status = TURNED;
    std::vector<ImportedForceRow> rows;
    std::vector<int> set_rows;
};

// The rows of a complete table of two sets (left and right edge), read in single precision and turned
// into one system: the first cut's beam axis, the two cuts' common normal and their cross product.
// Each edge's force and moment vectors are turned by its own cut's matrices, reversed as a whole
// where the cut's beam runs against the first one. Nothing is turned unless both cuts are there.
ImportedRows imported_force_rows(const ImportedForces& table);
// The loads of those rows, as import_loads above.
ImportedLoads import_loads(const ImportedRows& rows);

// A cross-section length of an imported cut (cm) as the field of `member` ("b" or "h") holds it: mm
// to the tenth (cm × 10, one decimal), as a file's length is read. A finer value is taken to the tenth
// and named; one beyond the field's range is not taken and named; no length (zero or less) is none,
// and named as none.
struct ImportedLength {
    enum Outcome { NONE, TAKEN, REFUSED } outcome = NONE;
    double mm = 0;       // the length taken
    std::string named;   // a line of the import's message (UTF-8), empty when taken as it stands
};
ImportedLength imported_length(double cm, const char* member);

// The beam's grade an import names by its exchange code, as the window's lists hold it: the wood kind of
// the code's class and the place in that kind's list of the grade of the code's own name. A code the
// lists do not hold (a class without a list such as veneer lumber, a code outside its class or in no
// class, a grade the kind's list does not show) is not taken: the position keeps its kind and grade.
struct ImportedGrade {
    bool taken = false;
    int holzart = 0, holzguete = 0;   // the wood kind and the place in its grade list (taken only)
    std::string name;                 // the grade's name (UTF-8), as the code names it
    std::string refused;              // UTF-8: the code and why it is not taken; "" when taken
};
ImportedGrade imported_grade(int code);
// The grade of an imported cut: as imported_grade of its grade code, or refused where the cut's data
// hold no grade code (no section data, or fewer than four whole numbers in them).
ImportedGrade imported_cut_grade(const VYKExportObject* cut);

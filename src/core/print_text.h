// Paragraphs and headings of the printed calculation written from UTF-8 formats in the source:
// the format becomes code page 437 before it is filled, the arguments go in as they are (texts
// of the libraries are code page 437 already).
#pragma once
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

// Output-list bytes (code page 437) of a text written in UTF-8 in the source.
std::string print_cp437(const char* utf8);

void print_text(FILE* file, const char* utf8_format, ...) __attribute__((format(printf, 2, 3)));
void print_heading(FILE* file, int level, const char* utf8_format, ...) __attribute__((format(printf, 3, 4)));

// A paragraph of list bytes as the pieces the writer takes (at most `limit` bytes each, codes opened again):
// split after a clause (", " or "; " outside brackets), never within one that fits a piece ("A_n = b (h_ro +
// h_ru) = 69000 mm²"), nor, in a longer one, between a formula's "=" and its value with its unit.
std::vector<std::string> print_pieces(const std::string& list_bytes, std::size_t limit);
// The pieces of print_pieces written as consecutive paragraphs of the writer's limit.
void print_paragraphs(FILE* file, const std::string& list_bytes);

// A paragraph of list bytes that may be longer than a paragraph holds (a rule with its values): split after
// the last clause that fits (", " or "; " outside brackets), so that no piece ends in a formula without its
// value; a clause longer than a paragraph is left to the writer's own split.
void print_clauses(FILE* file, const std::string& list_bytes);

// A text of the program's own (UTF-8, symbols written "f_t,90,k") as list bytes, each symbol's
// index set as a subscript ("f╬\\t,90,k╬r"), so that causes read like the print's formulas.
std::string print_symbols(const std::string& utf8);

// A path as the print names it: whole up to 80 bytes, a longer one shortened in its middle ("/home/.../PRIVATE/x.dat").
std::string print_short_path(const std::string& path);

// A number a record holds (a table's, a set's or a product's value) with every digit it holds: the fewest
// decimals, at least `least`, that read back as the value ("0.9", "0.85", "1.30" at least two); a value that
// no decimal text of up to 15 decimals gives back takes 17 significant digits. Never a digit cut off.
std::string print_held(double v, int least);

// What the list's stand-in "■" of a user's text (UTF-8) stands for: the characters the list cannot draw, each by
// its code point in the order they first stand ("■ steht im Lastnamen Nr 2 für ein Zeichen, das die Liste nicht
// darstellen kann: U+2603, U+1F600"); empty where the list draws every character. `where` names the text.
std::string print_stand_in_note(const std::string& utf8, const std::string& where);

// The text with the sign taken off every number that shows as zero ("-0.000" becomes "0.000").
std::string print_unsigned_zeros(const std::string& text);

// Where the print's values of a fully threaded screw come from (UTF-8; the print converts):
// The document of the product's approval under the EC5 rules ("ETA-11/0190"); empty for none.
std::string screw_document(int typ_schraube);
// A value the fastener design holds for the product family by its d (withdrawal, head, steel, washers,
// the head thread's allowance): "Schraubenbemessung Typ 14/15, nicht gegen ETA-11/0190 geprüft".
std::string screw_design_source(int typ_schraube);
// A value of the product's data file: "ec5_assy_plus_vg_z.dat, Zeile d = 8 mm (Arbeitswerte, nicht mit
// ETA-11/0190 verglichen, README-screws.md)"; with its status removed the file's values count as compared.
std::string screw_table_source(int typ_schraube, double d);
// The product's data file and row alone: "ec5_assy_plus_vg_z.dat, Zeile d = 8 mm".
std::string screw_table_row(int typ_schraube, double d);

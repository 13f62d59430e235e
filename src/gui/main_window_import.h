// The window's half of the internal-force import: the loads the core makes of the left and the right
// edge's forces appended to the loads table, with the beam's material and cross-section taken over
// on request.
#pragma once

class MainWindow;

// Runs the import as the tool-bar action does; false when the two edges delivered different
// numbers of rows (nothing is appended then).
bool run_force_import(MainWindow& window);

// The importer with no preset component.
int import_beam_cut_results(int a, int b, int c, int d, int n, const char* const* names);

// Where an exchanged timber grade code stands in the window's grade list of its wood kind.
#pragma once

// The index of a grade code in the grade list of its wood kind: code 0 gives 0; the codes of
// classes 1, 3, 4, 6 and 7 their number within the class; the hardwood codes of classes 2 and 5
// their place in the hardwood list, which begins with D18 and D24; 5 for any other code.
int grade_index_of_code(int code);

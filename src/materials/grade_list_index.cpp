#include "materials/grade_list_index.h"

namespace {

// The codes a class numbers, from its first code: the class's thousands and the count of its grades.
struct CodeRange {
    int first, count;
    bool contains(int code) const { return code >= first && code < first + count; }
};
constexpr CodeRange kInOrder[] = {{1000, 12}, {3000, 8}, {4000, 12}, {6000, 8}, {7000, 14}};
constexpr CodeRange kHardwood[] = {{2000, 8}, {5000, 8}};
// The hardwood codes number D18 and D24 as 6 and 7; the list shows them first.
constexpr int kHardwoodListShift = 2;
constexpr int kUnknownCodeIndex = 5;

}  // namespace

int grade_index_of_code(int code)
{
    if (code == 0) return 0;
    const int m = code % 1000;
    for (const CodeRange& r : kInOrder)
        if (r.contains(code)) return m;
    for (const CodeRange& r : kHardwood)
        if (r.contains(code)) return (m + kHardwoodListShift) % r.count;
    return kUnknownCodeIndex;
}

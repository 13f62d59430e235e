// The tables of a printed list as a reader takes them: each table's headings in their order, the edge each
// column belongs to, and its rows of cells.
#pragma once

#include <sstream>
#include <string>
#include <vector>

// One table of a list: its headings in their order (a heading printed twice, as at both edges, is told apart by
// its number of occurrence), the edge of each column ("l", "r" or "") and its rows of cells.
struct ListTable {
    std::vector<std::string> headings, edges;
    std::vector<std::vector<std::string>> rows;
    int column(const std::string& heading, int occurrence = 1) const
    {
        int seen = 0;
        for (std::size_t c = 0; c < headings.size(); ++c)
            if (headings[c] == heading && ++seen == occurrence) return int(c);
        return -1;
    }
    bool has(const std::string& heading) const { return column(heading) >= 0; }
};

inline std::vector<ListTable> list_tables(const std::string& list)
{
    std::vector<ListTable> tables;
    for (std::size_t p = list.find("#SHOWTABLE\n"); p != std::string::npos; p = list.find("#SHOWTABLE\n", p + 1)) {
        const std::size_t end = list.find("#END_OF_TEXT", p);
        std::istringstream in(list.substr(p, end - p));
        std::string line;
        std::vector<std::string> header;
        ListTable t;
        for (int i = 0; i < 4 && std::getline(in, line); ++i) {}
        while (std::getline(in, line)) {
            if (line.find(u8"╬r") != std::string::npos) {
                header.push_back(line);
                continue;
            }
            std::istringstream cells(line);
            std::vector<std::string> row;
            for (std::string c; cells >> c;) row.push_back(c);
            t.rows.push_back(row);
        }
        if (header.size() >= 2) {
            // Columns are parted by a lone "╬r"; a heading's own "╬r" closes its index.
            std::istringstream words(header[1]);
            std::string heading;
            bool first = true;
            for (std::string w; words >> w;) {
                if (w == u8"╬r") {
                    if (!first) t.headings.push_back(heading);
                    first = false;
                    heading.clear();
                } else {
                    heading += (heading.empty() ? "" : " ") + w;
                }
            }
            t.headings.push_back(heading);
            // A heading printed twice is the left edge's, then the right's; a table of one edge (the plates') says
            // which in its titles.
            const bool left = header[0].find("linker Rand") != std::string::npos,
                       right = header[0].find("rechter Rand") != std::string::npos;
            for (std::size_t c = 0; c < t.headings.size(); ++c) {
                const bool twice = t.column(t.headings[c], 2) >= 0;
                t.edges.push_back(twice ? (t.column(t.headings[c]) == int(c) ? "l" : "r") : left && !right ? "l" : right && !left ? "r" : "");
            }
        }
        tables.push_back(t);
    }
    return tables;
}

// The printed calculation's PDF read as a checking engineer reads it: its text page by page, as
// pdftotext lays it out, and what such a reader sends back.
#pragma once
#include <QProcess>
#include <QString>

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

// The text of a PDF, one string per page.
inline std::vector<std::string> pdf_pages(const std::string& pdf)
{
    QProcess p;
    p.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
    if (!p.waitForFinished(120000)) return {};
    const std::string text = p.readAllStandardOutput().toStdString();
    std::vector<std::string> pages;
    size_t at = 0;
    for (size_t ff; (ff = text.find('\f', at)) != std::string::npos; at = ff + 1) pages.push_back(text.substr(at, ff - at));
    return pages;
}

inline std::vector<std::string> filled_lines(const std::string& page)
{
    std::vector<std::string> lines;
    std::istringstream in(page);
    for (std::string l; std::getline(in, l);)
        if (l.find_first_not_of(' ') != std::string::npos) lines.push_back(l);
    return lines;
}

// A numbered heading line ("2.1. Querzug am Durchbruch").
inline bool heading_line(const std::string& l)
{
    size_t i = l.find_first_not_of(' '), digits = 0;
    if (i == std::string::npos) return false;
    for (; i < l.size() && (std::isdigit(static_cast<unsigned char>(l[i])) || l[i] == '.'); ++i) digits += l[i] != '.';
    return digits > 0 && i > 0 && l[i - 1] == '.' && i + 1 < l.size() && l[i] == ' ' && std::isalpha(static_cast<unsigned char>(l[i + 1]));
}

// What a reader of the pages sends back: a line that ends in a symbol without its value or begins
// with the value of a symbol on the line before, a page that begins with a verdict (a closing
// line "… → ok." or "… → nicht ok. !!") whose table stands on the page before, a page whose last
// line is a heading, and a page that ends with a heading and its line while their section goes on
// on the next page. One text per fault.
inline std::vector<std::string> reading_faults(const std::vector<std::string>& pages)
{
    static const char* const relations[] = {"=", "<", ">", "\xE2\x89\xA4", "\xE2\x89\xA5"};   // = < > ≤ ≥
    auto ends_with = [](const std::string& s, const std::string& e) {
        return s.size() >= e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0;
    };
    std::vector<std::string> faults;
    for (size_t n = 0; n < pages.size(); ++n) {
        const std::vector<std::string> lines = filled_lines(pages[n]);
        const std::string where = "page " + std::to_string(n + 1) + ": ";
        for (std::string l : lines) {
            l.erase(l.find_last_not_of(' ') + 1);
            const std::string start = l.substr(l.find_first_not_of(' '));
            for (const char* r : relations) {
                if (ends_with(l, std::string(" ") + r)) faults.push_back(where + "ends in a symbol without its value: " + l);
                if (start.rfind(std::string(r) + " ", 0) == 0) faults.push_back(where + "begins with a value: " + l);
            }
        }
        // the line below the head line
        if (n > 0 && lines.size() > 1) {
            const std::string& first = lines[1];
            const bool verdict = first.find("\xE2\x86\x92") != std::string::npos &&
                                 (ends_with(first, "ok.") || ends_with(first, "!!"));
            if (verdict) faults.push_back(where + "begins with a closing line: " + first);
        }
        // the last lines above the page number, when the next page goes on with their section
        if (n + 1 < pages.size() && lines.size() > 4) {
            const std::vector<std::string> next = filled_lines(pages[n + 1]);
            const bool goes_on = next.size() > 2 && !heading_line(next[1]);
            for (size_t k = lines.size() - 4; k < lines.size() - 1; ++k) {
                // the line right above the page number is a heading whatever the next page opens with
                const bool last = k + 2 == lines.size();
                if ((goes_on || last) && heading_line(lines[k])) faults.push_back(where + "ends with a heading: " + lines[k]);
            }
        }
    }
    return faults;
}

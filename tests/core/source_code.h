// The program's sources as the guards over them read them: a file's bytes, and its code as the compiler
// reads it, so that a number or a text in a comment is no number or text of the code.
#pragma once
#include <cctype>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace source_code {

inline std::string text_of(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A source's code without its comments (// and /* */) and with its lines spliced by a backslash joined;
// string and character literals kept.
inline std::string code_of(const std::string& text)
{
    std::string t;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
            continue;
        }
        t += text[i];
    }
    std::string out;
    char quote = 0;
    // A digit separator (1'000) opens no literal.
    const auto digit = [&t](std::size_t at) { return at < t.size() && std::isdigit(static_cast<unsigned char>(t[at])); };
    const auto separator = [&](std::size_t at) { return t[at] == '\'' && at > 0 && digit(at - 1) && digit(at + 1); };
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (!quote && t.compare(i, 2, "//") == 0) {
            i = t.find('\n', i);
            if (i == std::string::npos) break;
        } else if (!quote && t.compare(i, 2, "/*") == 0) {
            const std::size_t end = t.find("*/", i + 2);
            // Its line ends stay, so that lines keep their numbers.
            for (std::size_t k = i; k < (end == std::string::npos ? t.size() : end + 2); ++k)
                if (t[k] == '\n') out += '\n';
            if (end == std::string::npos) break;
            i = end + 1;
            continue;
        } else if (quote && t[i] == '\\') {
            out += t[i++];
        } else if ((t[i] == '"' || t[i] == '\'') && (!quote || quote == t[i]) && !(!quote && separator(i))) {
            quote = quote ? 0 : t[i];
        }
        if (i < t.size()) out += t[i];
    }
    return out;
}

} // namespace source_code

// Shared helpers of the national-annex tests: block text through temporary streams, the boxes shown, a
// folder's names.
#pragma once
#include "platform/os/calllog.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace nadtest {

// A temporary stream holding `text`, positioned at its start.
inline FILE* stream_of(const std::string& text)
{
    FILE* f = tmpfile();
    fwrite(text.data(), 1, text.size(), f);
    rewind(f);
    return f;
}

// Everything `write` puts into a stream.
template <typename W>
std::string text_of(W write)
{
    FILE* f = tmpfile();
    write(f);
    fflush(f);
    std::string out;
    rewind(f);
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    fclose(f);
    return out;
}

// The boxes shown so far, a line each.
inline std::string boxes()
{
    std::string all;
    for (const std::string& e : calllog::entries())
        if (e.rfind("Draw_Message: ", 0) == 0) all += e + "\n";
    return all;
}

// The names in folder, sorted; none where it cannot be read.
inline std::vector<std::string> names_in(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace nadtest

// Tests make and remove folders by the hundred; the next one may get a removed one's identity
// (device and inode), under which this program keeps what it saw of each file. A note left behind
// would make a fresh file there look changed or deleted by another program, and a save ask instead
// of writing: a test forgets what it saw before its folder goes.
#pragma once
#include "platform/os/atomic_file.h"
#include <filesystem>
#include <string>
#include <vector>

// Forgets every file in folder (and its subfolders) and each of also (files that may be gone by now).
inline void forget_files_seen_in(const std::string& folder, const std::vector<std::string>& also = {})
{
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        forget_file_seen(it->path().string());
    for (const std::string& path : also) forget_file_seen(path);
}

// The words every message of a save shares: a file's absolute name, the system's reason for the last
// failed save, and what the position says when its data could not be saved.
#pragma once
#include <QString>
#include <string>

// The absolute form of a file name relative to the working folder, as messages show it.
QString absolute_file_path(const std::string& path);

// The system's reason for the last failed save, as a line the failure messages end with.
QString save_failure_reason_text();

// The text of the "Fehler" box after the position data could not be saved; a write-protected
// position file is named as such (it is refused, never replaced).
QString position_save_failure_text();

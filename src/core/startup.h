// Start-up of the program: command line, position values, environment link, Qt application.
#pragma once
#include <QString>
#include <string>

// Result of checking the command line and fixing the position values.
struct StartupResult {
    bool run = false;     // true: go on and build the window
    int exit_code = 0;    // when run is false
    QString message;      // when run is false: what a message box says where there is a display
    QString notice;       // when run is true: what the user is told once the window's application is there
    QString leftovers;    // when run is true: what killed runs left that cannot be told from her files, named once
};

// The message of a working folder the environment names but that cannot be entered: it names the
// folder (the middle of a very long name left out) and the reason, and that no position is touched.
QString working_folder_message(const std::string& folder, const std::string& reason);

// Steps before the Qt application exists: environment start-up, arguments, private data folder,
// title, file names, help. Prints the usage line or the refusal of a bad component id itself.
StartupResult startup_prepare(int argc, char** argv);

// Names the position's files as the start does: relative to the working folder the program has
// entered ("<id>_<nn>.inp", ...), the shared fonts file in DRAM (in the working folder without it). DRAM's
// way is judged once, hop by hop, and held open for the run: the fonts file (and the lock of its folder) is
// named through what was opened; where the way is refused, fonts_path is empty and fonts_refusal says why.
void name_position_files(const std::string& id, int number, const char* dram);

// What the user is told where DRAM's way was refused: the fonts are neither read nor saved there.
QString fonts_refusal_notice();

// The folder of the Qt translations: QT_PLUGIN_PATH + "/translations" when set, else Qt's own.
QString translations_folder(const QString& qt_plugin_path);

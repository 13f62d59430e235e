// The start of the copy of the program that the program's tests run over an added field (the
// added_field_* tests of tests/app): the declaration with the field TAVO_ADDED_FIELD asks for, and its
// widget with its caption built as the recipe builds one, then the program's own main.
#include "common/added_field_declaration.h"
#include "common/added_field_widget.h"
#include "gui/main_window.h"
#include "gui/main_window_bindings.h"

int tavo_program_main(int argc, char** argv);

namespace {

void build_added_field(MainWindow& window) { testutil::add_added_field_row(&window); }

} // namespace

int main(int argc, char** argv)
{
    if (!testutil::added_field_route().empty()) {
        testutil::hand_added_field();
        form_extension = build_added_field;
    }
    return tavo_program_main(argc, argv);
}

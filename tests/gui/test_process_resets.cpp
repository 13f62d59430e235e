// What the libraries of this program keep for the whole process, forgotten before every test.
#include "common/test_state.h"
#include "fasteners/fastener_tables.h"

namespace {
// The screw tables are read once a process: a table an earlier test read, or failed to read,
// would otherwise stand for the file this test offers.
const testutil::ResetBeforeEachTest screw_tables(fastener_tables_forget);
} // namespace

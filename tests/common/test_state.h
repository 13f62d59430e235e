// State of the process that one test could leave for the next in a whole run: each test starts
// as if the program had just started, in any order.
#pragma once

namespace testutil {

// A library's reset of what it keeps for the whole process (tables read once, the current set),
// run before every test of the program that holds the object:
//     static const testutil::ResetBeforeEachTest tables(fastener_tables_forget);
class ResetBeforeEachTest {
public:
    explicit ResetBeforeEachTest(void (*reset)());
};

// Installs the listener that runs the resets before every test and, after it, gives the working
// folder, the environment variables the program reads and the default locale back as they were.
void keep_process_state_between_tests();

} // namespace testutil

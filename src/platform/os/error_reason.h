// The German reason for a system error number: the one table every message that names a failed
// file or folder call takes its reason from (the system's own texts are English).
#pragma once
#include <string>

// "Datenträger voll", "existiert nicht", "zu viele Verweise hintereinander, etwa ein Verweis auf
// sich selbst", ...; "Systemfehler <n>" for a number without a German text of its own. A denied
// access reads "keine Berechtigung"; readers and writers say which they lacked themselves.
std::string system_error_reason(int error);

#pragma once

namespace orv::sim {

// Ends the process at once, with a message and the stack's addresses on the standard output, at an access
// violation, a division by zero, a trapped undefined behaviour or an abort. Windows would let a window
// procedure swallow the crash and the program go on as if nothing had happened. `where` names what was
// running; it may return nothing.
void EndProcessOnCrash(const char* (*where)());

}  // namespace orv::sim

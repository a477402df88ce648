#pragma once

namespace orv {

// True from the moment Windows detaches the DLL because the host's process is ending, as opposed to a
// FreeLibrary. By then the host's static objects are destroyed and its other threads are gone: nothing may
// call the host or show anything.
bool ProcessEnds();

}  // namespace orv

#pragma once

namespace frelka {

// Builds the application context, opens the window and runs the event loop.
// Returns the process exit status: 0 when the window was closed, 101 when the
// context or the application could not be built.
int run_application();

}  // namespace frelka

#pragma once

namespace frelka {

// The C allocator returns freed memory to the system instead of keeping it
// for later: the program, and (through the environment they inherit) the web
// view's web and network processes. Must run before GTK or WebKit start.
void return_freed_memory();

}  // namespace frelka

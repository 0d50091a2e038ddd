#pragma once

namespace corvane::app {

// The program: start-up in its fixed order, then the event loop. Never returns.
[[noreturn]] void run_shell(int argc, char** argv);

} // namespace corvane::app

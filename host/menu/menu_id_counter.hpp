#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace corvane::host {

// Hands out automatic menu ids: the decimal text of a counter that starts at 1. Thread-safe.
class MenuIdCounter {
public:
    std::string next();

private:
    std::atomic<std::uint64_t> m_next { 1 };
};

// The next value of the process-wide counter. Menus, submenus and the GTK menus built for
// submenus all draw from it, so an automatic id never repeats within the process.
std::string next_menu_id();

} // namespace corvane::host

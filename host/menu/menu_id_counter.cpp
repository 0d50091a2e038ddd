/*
 * Draws automatic ids from one atomic counter; relaxed order suffices because only uniqueness
 * matters.
 */
#include "host/menu/menu_id_counter.hpp"

namespace corvane::host {

std::string MenuIdCounter::next()
{
    return std::to_string(m_next.fetch_add(1, std::memory_order_relaxed));
}

std::string next_menu_id()
{
    static MenuIdCounter counter;
    return counter.next();
}

} // namespace corvane::host

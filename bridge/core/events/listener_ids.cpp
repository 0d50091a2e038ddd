/*
 * Holds the shared counter in a local static, built on first use.
 */
#include "bridge/core/events/listener_ids.hpp"

namespace corvane::bridge {

ListenerIds& listener_ids()
{
    static ListenerIds ids;
    return ids;
}

} // namespace corvane::bridge

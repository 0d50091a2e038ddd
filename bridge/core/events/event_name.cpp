/*
 * Checks event names one Unicode character at a time, and turns a command's JSON argument into an
 * EventName only if its string passes.
 */
#include "bridge/core/events/event_name.hpp"

#include <glib.h>

namespace corvane::bridge {

bool is_event_name(std::string_view name)
{
    if (name.empty())
        return true;
    const char* end = name.data() + name.size();
    // Must come before the loop: the GLib calls there assume valid UTF-8 and could otherwise step
    // past the end.
    if (!g_utf8_validate(name.data(), static_cast<gssize>(name.size()), nullptr))
        return false;
    for (const char* at = name.data(); at < end; at = g_utf8_next_char(at)) {
        const gunichar c = g_utf8_get_char(at);
        if (!(g_unichar_isalnum(c) || c == '-' || c == '/' || c == ':' || c == '_'))
            return false;
    }
    return true;
}

Result<EventName> ArgReader<EventName>::read(const nlohmann::json& value)
{
    std::string text = CORVANE_TRY(ArgReader<std::string>::read(value));
    if (!is_event_name(text))
        return Error(std::string(k_event_name_error));
    return EventName { std::move(text) };
}

} // namespace corvane::bridge

/*
 * Renders the scripts that register a listener in a page and deliver an event to it, by filling
 * named places in script templates. Values are turned into text first, and the templates decide
 * where that text lands.
 */
#include "bridge/core/events/event_scripts.hpp"

#include "bridge/core/events/dispatch_js.hpp"
#include "bridge/core/events/listen_js.hpp"
#include "bridge/core/protocol/json_text.hpp"
#include "bridge/core/scripts/event_dispatch_js.hpp"
#include "bridge/core/scripts/script_template.hpp"

namespace corvane::bridge {

namespace {

// The template file ends without a newline, but an editor may add one: the script's text is exact.
std::string_view without_final_newline(std::string_view text)
{
    // Drops a whole run of line ends, so a text ending in CR LF loses both characters.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::string listen_script(const PageListener& listener, std::uint32_t handler_id)
{
    // Here the name becomes a quoted JSON string, whereas dispatch_script inserts it as it stands
    // and relies on its caller's check.
    const std::string event = json_string(listener.event);
    const std::string id = std::to_string(listener.id);
    const std::string target = compact_json(to_json(listener.target));
    const std::string handler = std::to_string(handler_id);
    return render_template(
        k_listen_js, { { "event", event }, { "id", id }, { "target", target }, { "handler", handler } });
}

std::string dispatch_script(
    std::string_view event, std::string_view payload, const std::vector<std::uint32_t>& ids)
{
    // The ids become a JSON array: 3 and 7 give [3,7].
    const std::string id_list = compact_json(nlohmann::json(ids));
    return render_template(without_final_newline(k_dispatch_js),
        { { "event", event }, { "payload", payload }, { "ids", id_list } });
}

std::string_view event_dispatch_function_script()
{
    return scripts::k_event_dispatch_js;
}

} // namespace corvane::bridge

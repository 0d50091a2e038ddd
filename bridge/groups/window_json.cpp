/*
 * Turns window geometry, monitor data and the theme into the JSON values and words that pages
 * receive, building the monitor object from the size and position helpers.
 */
#include "bridge/groups/window_json.hpp"

namespace corvane::bridge {

nlohmann::ordered_json size_json(const host::PhysicalSize& size)
{
    return { { "width", size.width }, { "height", size.height } };
}

nlohmann::ordered_json position_json(const host::PhysicalPosition& position)
{
    return { { "x", position.x }, { "y", position.y } };
}

nlohmann::ordered_json monitor_json(const host::MonitorInfo& monitor)
{
    nlohmann::ordered_json json;
    // A monitor without a name still gets the member, as null, so the key is present either way.
    json["name"] = monitor.name ? nlohmann::ordered_json(*monitor.name) : nlohmann::ordered_json(nullptr);
    json["size"] = size_json(monitor.size);
    json["position"] = position_json(monitor.position);
    json["workArea"] = { { "position", position_json(monitor.work_area_position) },
        { "size", size_json(monitor.work_area_size) } };
    json["scaleFactor"] = monitor.scale_factor;
    return json;
}

nlohmann::ordered_json monitor_json(const std::optional<host::MonitorInfo>& monitor)
{
    // Dereferencing picks the overload for a plain MonitorInfo, so this does not call itself.
    return monitor ? monitor_json(*monitor) : nlohmann::ordered_json(nullptr);
}

const char* theme_text(context::Theme theme)
{
    // Any value other than Dark reads as "light".
    return theme == context::Theme::Dark ? "dark" : "light";
}

} // namespace corvane::bridge

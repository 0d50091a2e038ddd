#pragma once

#include "bridge/core/events/listener_record.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::bridge {

// The page's registry of listeners and its dispatch function, both on `window`.
inline constexpr std::string_view k_listeners_object_name = "__internal_unstable_listeners_object_id__";
inline constexpr std::string_view k_listeners_function_name = "__internal_unstable_listeners_function_id__";

// Records `listener` in the page's registry with the page callback `handler_id`.
std::string listen_script(const PageListener& listener, std::uint32_t handler_id);

// Hands one event to the page's dispatch function for the listeners `ids`. `event` must be a
// checked event name (it is written between single quotes) and `payload` JSON text.
std::string dispatch_script(
    std::string_view event, std::string_view payload, const std::vector<std::uint32_t>& ids);

// Defines the page's dispatch function: the event script of the bridge's core bundle.
std::string_view event_dispatch_function_script();

} // namespace corvane::bridge

#pragma once

#include "host/loop/loop_event.hpp"
#include "host/window/window_queries.hpp"

#include <nlohmann/json.hpp>
#include <optional>

namespace corvane::bridge {

// The JSON forms of the window and web view groups' answers, member order as pages expect it.
nlohmann::ordered_json size_json(const host::PhysicalSize& size);
nlohmann::ordered_json position_json(const host::PhysicalPosition& position);
nlohmann::ordered_json monitor_json(const host::MonitorInfo& monitor);
nlohmann::ordered_json monitor_json(const std::optional<host::MonitorInfo>& monitor);
const char* theme_text(context::Theme theme);

} // namespace corvane::bridge

/*
 * Turns window events and file-drag events of the host into the name and JSON payload that pages
 * receive. Each overload visits its event variant with one handler per alternative. Nothing is
 * sent from here and no state is kept; the caller gets a finished value.
 */
#include "bridge/groups/shell_page_event.hpp"

#include "context/support/overloaded.hpp"

namespace corvane::bridge {

namespace {

using Json = nlohmann::ordered_json;

// Being ordered JSON, the payload keeps the keys as written: 800 by 600 gives
// {"width":800,"height":600}.
Json size_payload(const host::PhysicalSize& size)
{
    return Json { { "width", size.width }, { "height", size.height } };
}

Json position_payload(const host::DragPosition& position)
{
    return Json { { "x", position.x }, { "y", position.y } };
}

Json paths_payload(const std::vector<std::string>& paths)
{
    // Parentheses convert the vector itself to an array. Braces could be read as a list holding
    // it, giving [["/a"]] in place of ["/a"].
    return Json(paths);
}

} // namespace

ShellPageEvent page_event_for(const host::WindowEventKind& kind)
{
    using namespace shell_events;
    // There is no catch-all handler, so a new event alternative fails to compile until it gets a
    // page event here.
    return std::visit(
        Overloaded {
            [](const host::CloseRequested&) {
                return ShellPageEvent { k_close_requested, nullptr };
            },
            [](const host::Destroyed&) {
                return ShellPageEvent { k_destroyed, nullptr };
            },
            [](const host::Resized& resized) {
                return ShellPageEvent { k_resize, size_payload(resized.size) };
            },
            [](const host::Moved& moved) {
                return ShellPageEvent { k_move,
                    Json { { "x", moved.position.x }, { "y", moved.position.y } } };
            },
            [](const host::FocusChanged& focus) {
                // One host event maps to two page events: the flag picks the name, so no payload
                // is needed.
                return ShellPageEvent { focus.focused ? k_focus : k_blur, nullptr };
            },
            [](const host::ScaleFactorChanged& scale) {
                return ShellPageEvent { k_scale_change,
                    Json { { "scaleFactor", scale.scale_factor }, { "size", size_payload(scale.size) } } };
            },
            [](const host::ThemeChanged& theme) {
                // Any theme other than Dark is reported as "light".
                return ShellPageEvent { k_theme_changed,
                    theme.theme == context::Theme::Dark ? "dark" : "light" };
            },
        },
        kind);
}

ShellPageEvent page_event_for(const host::WebviewEventKind& kind)
{
    using namespace shell_events;
    return std::visit(
        Overloaded {
            [](const host::DragEnter& enter) {
                return ShellPageEvent { k_drag_enter,
                    Json { { "paths", paths_payload(enter.paths) },
                        { "position", position_payload(enter.position) } } };
            },
            [](const host::DragOver& over) {
                // The `paths` key stays, as null, so the payload has the same shape as for enter
                // and drop.
                return ShellPageEvent { k_drag_over,
                    Json { { "paths", nullptr }, { "position", position_payload(over.position) } } };
            },
            [](const host::DragDrop& drop) {
                return ShellPageEvent { k_drag_drop,
                    Json { { "paths", paths_payload(drop.paths) },
                        { "position", position_payload(drop.position) } } };
            },
            [](const host::DragLeave&) {
                return ShellPageEvent { k_drag_leave, nullptr };
            },
        },
        kind);
}

} // namespace corvane::bridge

/*
 * Picks GLib's messages out of captured output. glib_messages() cuts the text into lines, has each
 * one parsed and keeps those whose level matches exactly; criticals_of_process() narrows its
 * result to one process and returns whole lines. A line that lacks an expected part is dropped
 * without an error.
 */
#include "tests/support/glib_messages.hpp"

#include <charconv>
#include <optional>

namespace corvane::testing {

namespace {

std::optional<GlibMessage> parse_glib_message(std::string_view line)
{
    std::string_view rest = line;
    if (rest.starts_with("** "))
        rest.remove_prefix(3);
    const auto head_end = rest.find("): ");
    if (!rest.starts_with("(") || head_end == std::string_view::npos)
        return std::nullopt;
    const std::string_view head = rest.substr(1, head_end - 1);
    // The last colon separates the pid, so a program name may itself contain colons.
    const auto colon = head.rfind(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    GlibMessage message;
    const std::string_view pid = head.substr(colon + 1);
    if (std::from_chars(pid.data(), pid.data() + pid.size(), message.pid).ec != std::errc())
        return std::nullopt;
    message.program = head.substr(0, colon);

    rest.remove_prefix(head_end + 3);
    const auto kind_end = rest.find(" **: ");
    if (kind_end == std::string_view::npos)
        return std::nullopt;
    const std::string_view kind = rest.substr(0, kind_end);
    const auto dash = kind.rfind('-');
    // Split at the last dash, since a domain can hold dashes: "GLib-GObject-CRITICAL" gives domain
    // "GLib-GObject" and level "CRITICAL". Without a dash the whole word is the level.
    message.domain = dash == std::string_view::npos ? std::string_view() : kind.substr(0, dash);
    message.level = dash == std::string_view::npos ? kind : kind.substr(dash + 1);
    std::string_view text = rest.substr(kind_end + 5);
    // The time, "10:02:03.456: ", when the handler printed one.
    if (const auto after_time = text.find(": "); after_time != std::string_view::npos
        && text.substr(0, after_time).find_first_not_of("0123456789:.") == std::string_view::npos)
        text.remove_prefix(after_time + 2);
    message.text = text;
    message.line = line;
    return message;
}

} // namespace

std::vector<GlibMessage> glib_messages(std::string_view output, std::string_view level)
{
    std::vector<GlibMessage> found;
    while (!output.empty()) {
        const auto end = output.find('\n');
        std::optional<GlibMessage> message = parse_glib_message(output.substr(0, end));
        if (message && message->level == level)
            found.push_back(std::move(*message));
        // Steps past the newline too; a last line without one empties the view, which ends the
        // loop.
        output.remove_prefix(end == std::string_view::npos ? output.size() : end + 1);
    }
    return found;
}

std::vector<std::string> criticals_of_process(std::string_view output, pid_t pid)
{
    std::vector<std::string> found;
    for (const GlibMessage& critical : glib_messages(output, "CRITICAL")) {
        if (critical.pid == pid)
            found.push_back(critical.line);
    }
    return found;
}

} // namespace corvane::testing

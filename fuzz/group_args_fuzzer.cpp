// Feeds page payloads to the argument decoding of every command group: each command's arguments
// read through CommandArgs with the readers the group uses, and what they accept handed on to the
// pure code that consumes it (path algorithms, accelerator texts, the channel-data fetch, the text
// of an emitted payload).
//
// Input: the first byte picks a command from the table below, the rest is its payload. A payload
// that parses as page JSON is a JSON body; anything else is a bytes body, as an
// "application/octet-stream" request carries it.
#include "bridge/core/command/command_args.hpp"
#include "bridge/core/command/new_image_args.hpp"
#include "bridge/core/events/event_name.hpp"
#include "bridge/core/events/event_target.hpp"
#include "bridge/core/menus/channel_handler.hpp"
#include "bridge/core/menus/menu_icon_arg.hpp"
#include "bridge/core/menus/menu_item_options.hpp"
#include "bridge/core/menus/menu_kind.hpp"
#include "bridge/core/menus/menu_position.hpp"
#include "bridge/core/menus/predefined_item.hpp"
#include "bridge/core/paths/directory_kind.hpp"
#include "bridge/core/paths/directory_resolver.hpp"
#include "bridge/core/paths/path_algorithms.hpp"
#include "bridge/core/protocol/bounded_json.hpp"
#include "bridge/core/protocol/channel_fetch.hpp"
#include "bridge/core/protocol/json_member_text.hpp"
#include "bridge/core/protocol/json_text.hpp"
#include "bridge/core/resources/resource.hpp"
#include "fuzz/fuzz_input.hpp"
#include "host/menu/accelerator_text.hpp"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace corvane;
using namespace corvane::bridge;
using Json = nlohmann::json;

constexpr std::string_view k_page_url = "http://127.0.0.1:47615/";

// An argument error reaches the page as a JSON string inside a callback script.
void render_failure(const Error& error)
{
    fuzz::require(Json::accept(json_string(error.message)), "an argument error renders as a JSON string");
}

// The argument, or nothing when it is absent or its reader failed (the failure is rendered).
template <typename T> std::optional<T> required(const CommandArgs& args, std::string_view key)
{
    Result<T> read = args.required<T>(key);
    if (!read) {
        render_failure(read.error());
        return std::nullopt;
    }
    return std::move(read).value();
}

template <typename T> std::optional<T> optional(const CommandArgs& args, std::string_view key)
{
    Result<std::optional<T>> read = args.optional<T>(key);
    if (!read) {
        render_failure(read.error());
        return std::nullopt;
    }
    return std::move(read).value();
}

// What the menu group does with an accelerator text: GTK's form, or the page's error.
void use_accelerator(const std::optional<std::string>& text)
{
    if (!text)
        return;
    Result<std::string> gtk = host::gtk_accelerator_text(*text);
    if (!gtk)
        render_failure(gtk.error());
    else
        fuzz::require(!gtk->empty(), "an accepted accelerator names a key");
}

void check_icon(const std::optional<IconArg>& icon)
{
    if (const auto* pixels = icon ? std::get_if<context::RgbaImage>(&*icon) : nullptr)
        fuzz::require(pixels->rgba.size() == std::uint64_t(pixels->width) * pixels->height * 4,
            "inline icon pixels hold width x height x 4 bytes");
}

void check_handler(const std::optional<ChannelHandler>& handler)
{
    if (!handler)
        return;
    auto again = parse_channel_handler(std::string(k_channel_prefix) + std::to_string(handler->callback));
    fuzz::require(again && *again == *handler, "a channel handler reads back from its text");
}

void check_predefined(const std::optional<PredefinedItem>& item)
{
    if (item && item->about)
        check_icon(item->about->icon);
}

void check_items(const std::vector<ItemDescription>& items);

struct ItemChecks {
    void operator()(const ExistingItem&) const { }
    void operator()(const PredefinedForm& form) const { check_predefined(form.item); }
    void operator()(const CheckForm& form) const
    {
        check_handler(form.handler);
        use_accelerator(form.accelerator);
    }
    void operator()(const SubmenuForm& form) const
    {
        check_icon(form.icon);
        check_items(form.items);
    }
    void operator()(const IconForm& form) const
    {
        check_handler(form.handler);
        check_icon(form.icon);
        use_accelerator(form.accelerator);
    }
    void operator()(const PlainForm& form) const
    {
        check_handler(form.handler);
        use_accelerator(form.accelerator);
    }
};

void check_items(const std::vector<ItemDescription>& items)
{
    for (const ItemDescription& item : items)
        std::visit(ItemChecks {}, item.form);
}

// One command's payload: its arguments, and the payload's text for commands that read headers.
struct Payload {
    const CommandArgs& args;
    std::string_view text;
};

void path_resolve_directory(const Payload& payload)
{
    auto kind = required<DirectoryKind>(payload.args, "directory");
    auto path = optional<std::string>(payload.args, "path");
    if (kind && path)
        (void)append_to_directory(*kind, "/usr/lib/corvane-ecommerce", *path);
}

void path_list(const Payload& payload)
{
    if (auto paths = required<std::vector<std::string>>(payload.args, "paths")) {
        (void)resolve_paths("/home/customer", *paths);
        (void)join_paths(*paths);
    }
}

void path_single(const Payload& payload)
{
    if (auto path = required<std::string>(payload.args, "path")) {
        (void)normalize_path(*path);
        (void)path_dirname(*path);
        (void)path_extname(*path);
        (void)path_is_absolute(*path);
    }
}

void path_basename(const Payload& payload)
{
    auto path = required<std::string>(payload.args, "path");
    auto ext = optional<std::string>(payload.args, "ext");
    if (path)
        (void)bridge::path_basename(*path, ext);
}

void event_listen(const Payload& payload)
{
    auto event = required<EventName>(payload.args, "event");
    auto target = required<EventTarget>(payload.args, "target");
    (void)required<std::uint32_t>(payload.args, "handler");
    (void)required<std::uint32_t>(payload.args, "eventId");
    if (event)
        fuzz::require(is_event_name(event->text), "an accepted event name has only the allowed characters");
    if (target) {
        auto again = ArgReader<EventTarget>::read(Json::parse(to_json(*target).dump()));
        fuzz::require(again && *again == *target, "an event target reads back from its JSON");
    }
}

// Read from the request's JSON text, the arguments stream; read from its tree, they do not. Both
// must give the same arguments or the same error.
void image_new(const Payload& payload)
{
    auto checked = PageJsonText::check(std::vector<std::uint8_t>(payload.text.begin(), payload.text.end()));
    if (!checked) {
        (void)read_new_image_args("new", payload.args.body());
        return;
    }
    Result<context::RgbaImage> streamed = read_new_image_args("new", BridgeBody(*checked));
    Result<context::RgbaImage> built = read_new_image_args("new", BridgeBody(checked->tree()));
    fuzz::require(streamed.has_value() == built.has_value(), "both readers accept the same payloads");
    if (!built) {
        render_failure(built.error());
        fuzz::require(streamed.error() == built.error(), "both readers fail with the same text");
        return;
    }
    fuzz::require(*streamed == *built, "both readers read the same arguments");
}

// emit passes its payload on as the page wrote it: read from the checked text, it is there exactly
// when the tree has the member, and it holds the same value.
void event_emit(const Payload& payload)
{
    (void)required<EventName>(payload.args, "event");
    auto checked = PageJsonText::check(std::vector<std::uint8_t>(payload.text.begin(), payload.text.end()));
    if (!checked)
        return;
    const Json tree = checked->tree();
    std::optional<std::string_view> member = top_level_member_text(checked->text(), "payload");
    fuzz::require(member.has_value() == (tree.is_object() && tree.contains("payload")),
        "the payload's text is found exactly when the tree has the member");
    if (member)
        fuzz::require(
            Json::parse(*member) == tree.at("payload"), "the payload's text holds the tree's value");
}

void resource_id(const Payload& payload)
{
    (void)required<ResourceId>(payload.args, "rid");
}

void window_label(const Payload& payload)
{
    (void)optional<std::string>(payload.args, "label");
}

void window_point(const Payload& payload)
{
    (void)required<double>(payload.args, "x");
    (void)required<double>(payload.args, "y");
}

void menu_new(const Payload& payload)
{
    (void)required<MenuKind>(payload.args, "kind");
    check_handler(optional<ChannelHandler>(payload.args, "handler"));
    if (auto options = optional<MenuItemOptions>(payload.args, "options")) {
        use_accelerator(options->accelerator);
        check_icon(options->icon);
        check_predefined(options->item);
        if (options->items)
            check_items(*options->items);
    }
}

void menu_add_items(const Payload& payload)
{
    (void)required<ResourceId>(payload.args, "rid");
    (void)required<MenuKind>(payload.args, "kind");
    (void)required<std::uint64_t>(payload.args, "position");
    if (auto items = required<std::vector<ItemDescription>>(payload.args, "items"))
        check_items(*items);
}

// An item reference is a [rid, kind] pair, read member by member.
void menu_remove(const Payload& payload)
{
    auto item = required<Json>(payload.args, "item");
    if (!item || !item->is_array() || item->size() != 2)
        return;
    (void)ArgReader<ResourceId>::read((*item)[0]);
    (void)ArgReader<MenuKind>::read((*item)[1]);
}

void menu_item_state(const Payload& payload)
{
    (void)required<std::string>(payload.args, "text");
    (void)required<bool>(payload.args, "enabled");
    (void)required<bool>(payload.args, "checked");
    (void)required<std::uint64_t>(payload.args, "position");
    use_accelerator(optional<std::string>(payload.args, "accelerator"));
    check_icon(optional<IconArg>(payload.args, "icon"));
}

void menu_popup(const Payload& payload)
{
    (void)optional<std::string>(payload.args, "window");
    auto at = optional<MenuPosition>(payload.args, "at");
    if (at && at->unit == MenuPosition::Unit::Physical)
        fuzz::require(
            std::trunc(at->x) == at->x && std::trunc(at->y) == at->y, "physical positions are whole pixels");
}

// The channel group reads no arguments: the data id comes in a header, here the payload's text.
void channel_fetch(const Payload& payload)
{
    ChannelDataQueue queue;
    auto owner = ChannelDataOwner::for_page("main", k_page_url);
    (void)queue.store(BridgeResponse::json("[1,2,3]"), owner);
    (void)queue.store(BridgeResponse::raw({ 1, 2, 3 }), ChannelDataOwner::for_page("other", k_page_url));
    context::HttpHeaders headers;
    headers.append("Shell-Channel-Id", std::string(payload.text));
    (void)fetch_channel_data(queue, headers, owner);
}

struct Command {
    std::string_view name;
    void (*read)(const Payload&);
};

constexpr auto k_commands = std::to_array<Command>({
    { "plugin:path|resolve_directory", path_resolve_directory },
    { "plugin:path|resolve", path_list },
    { "plugin:path|normalize", path_single },
    { "plugin:path|basename", path_basename },
    { "plugin:event|listen", event_listen },
    { "plugin:image|new", image_new },
    { "plugin:resources|close", resource_id },
    { "plugin:window|title", window_label },
    { "plugin:window|monitor_from_point", window_point },
    { "plugin:menu|new", menu_new },
    { "plugin:menu|insert", menu_add_items },
    { "plugin:menu|remove", menu_remove },
    { "plugin:menu|set_icon", menu_item_state },
    { "plugin:menu|popup", menu_popup },
    { "plugin:__SHELL_CHANNEL__|fetch", channel_fetch },
    { "plugin:event|emit", event_emit },
});

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text = fuzz::input_text(data, size);
    const Command& command = k_commands[fuzz::take_choice(text, k_commands.size())];
    Result<Json> json = parse_page_json(text);
    BridgeBody body = json ? BridgeBody(std::move(json).value())
                           : BridgeBody(std::vector<std::uint8_t>(text.begin(), text.end()));
    CommandArgs args(command.name, body);
    command.read(Payload { args, text });
    return 0;
}

/*
 * Reads the JSON of menu items into option and form structs. For an entry of an items list, the
 * ItemDescription reader picks one form reader by the shape of the value, and as_description wraps
 * what it returns in the variant. A submenu's items are such entries again, so reading recurses
 * with the nesting. A reader stops at its first failing field, and for objects the ItemDescription
 * reader replaces that error with one general message unless it concerns a channel.
 */
#include "bridge/core/menus/menu_item_options.hpp"

#include "bridge/core/menus/json_fields.hpp"

namespace corvane::bridge {

namespace {

// The array must hold exactly the id and then the kind: [7, "Check"] gives rid 7 and
// MenuKind::Check. The id is read first, so its error wins when both are bad.
Result<ExistingItem> read_existing(const nlohmann::json& value)
{
    if (!value.is_array() || value.size() != 2)
        return Error(std::string(k_no_item_form));
    return ExistingItem { CORVANE_TRY(ArgReader<ResourceId>::read(value[0])),
        CORVANE_TRY(ArgReader<MenuKind>::read(value[1])) };
}

Result<PredefinedForm> read_predefined(const nlohmann::json& value)
{
    return PredefinedForm { CORVANE_TRY(required_field<PredefinedItem>(value, "item")),
        CORVANE_TRY(optional_field<std::string>(value, "text")) };
}

// Only text and checked are required. Members this form does not know, such as an icon beside
// checked, are ignored without an error.
Result<CheckForm> read_check(const nlohmann::json& value)
{
    CheckForm form;
    form.id = CORVANE_TRY(optional_field<std::string>(value, "id"));
    form.handler = CORVANE_TRY(optional_field<ChannelHandler>(value, "handler"));
    form.text = CORVANE_TRY(required_field<std::string>(value, "text"));
    form.checked = CORVANE_TRY(required_field<bool>(value, "checked"));
    form.enabled = CORVANE_TRY(optional_field<bool>(value, "enabled"));
    form.accelerator = CORVANE_TRY(optional_field<std::string>(value, "accelerator"));
    return form;
}

Result<SubmenuForm> read_submenu(const nlohmann::json& value)
{
    SubmenuForm form;
    form.id = CORVANE_TRY(optional_field<std::string>(value, "id"));
    form.text = CORVANE_TRY(required_field<std::string>(value, "text"));
    // The list must be present, even for a submenu without children.
    form.items = CORVANE_TRY(required_field<std::vector<ItemDescription>>(value, "items"));
    form.icon = CORVANE_TRY(optional_field<IconArg>(value, "icon"));
    form.enabled = CORVANE_TRY(optional_field<bool>(value, "enabled"));
    return form;
}

Result<IconForm> read_icon(const nlohmann::json& value)
{
    IconForm form;
    form.id = CORVANE_TRY(optional_field<std::string>(value, "id"));
    form.handler = CORVANE_TRY(optional_field<ChannelHandler>(value, "handler"));
    form.text = CORVANE_TRY(required_field<std::string>(value, "text"));
    // The icon key must be present, but its value may be null. So { "text": "Open", "icon": null }
    // is an icon item without an image, while leaving the key out makes it a plain item.
    form.icon = CORVANE_TRY(required_field<std::optional<IconArg>>(value, "icon"));
    form.enabled = CORVANE_TRY(optional_field<bool>(value, "enabled"));
    form.accelerator = CORVANE_TRY(optional_field<std::string>(value, "accelerator"));
    return form;
}

// The fallback form, which asks for nothing but text: { "text": "Open" } is enough, and {} fails
// here.
Result<PlainForm> read_plain(const nlohmann::json& value)
{
    PlainForm form;
    form.id = CORVANE_TRY(optional_field<std::string>(value, "id"));
    form.handler = CORVANE_TRY(optional_field<ChannelHandler>(value, "handler"));
    form.text = CORVANE_TRY(required_field<std::string>(value, "text"));
    form.enabled = CORVANE_TRY(optional_field<bool>(value, "enabled"));
    form.accelerator = CORVANE_TRY(optional_field<std::string>(value, "accelerator"));
    return form;
}

// Gives the readers' different result types one common type, so that the branches of the
// ItemDescription reader can assign to the same variable. An error passes through unchanged.
template <typename Form> Result<ItemDescription> as_description(Result<Form> form)
{
    if (!form)
        return form.error();
    return ItemDescription { std::move(*form) };
}

} // namespace

// Reads each member independently and chooses no form, so an object may combine any of them and {}
// gives options with nothing set. A member that is present with the wrong type still fails the
// whole read.
Result<MenuItemOptions> ArgReader<MenuItemOptions>::read(const nlohmann::json& value)
{
    if (!value.is_object())
        return Error(invalid_type(value, "struct NewOptions"));
    MenuItemOptions options;
    options.id = CORVANE_TRY(optional_field<std::string>(value, "id"));
    options.text = CORVANE_TRY(optional_field<std::string>(value, "text"));
    options.enabled = CORVANE_TRY(optional_field<bool>(value, "enabled"));
    options.checked = CORVANE_TRY(optional_field<bool>(value, "checked"));
    options.accelerator = CORVANE_TRY(optional_field<std::string>(value, "accelerator"));
    options.icon = CORVANE_TRY(optional_field<IconArg>(value, "icon"));
    options.item = CORVANE_TRY(optional_field<PredefinedItem>(value, "item"));
    options.items = CORVANE_TRY(optional_field<std::vector<ItemDescription>>(value, "items"));
    return options;
}

Result<ItemDescription> ArgReader<ItemDescription>::read(const nlohmann::json& value)
{
    // Arrays return before the error replacement below. A wrong length gives the general message,
    // but a bad id or kind, as in [7, "Foo"], keeps the error of its own reader.
    if (value.is_array())
        return as_description(read_existing(value));
    if (!value.is_object())
        return Error(std::string(k_no_item_form));
    // A form is chosen by the member only it has. An object that then does not read as that
    // form fits none; only a malformed channel keeps its own, more useful, error.
    Result<ItemDescription> described = Error(std::string(k_no_item_form));
    // The first key found decides, whatever its value: an object with both item and text is
    // predefined, and one with both checked and icon is a check item. A form that then fails is
    // not followed by a try of the next one.
    if (value.contains("item"))
        described = as_description(read_predefined(value));
    else if (value.contains("checked"))
        described = as_description(read_check(value));
    else if (value.contains("items"))
        described = as_description(read_submenu(value));
    else if (value.contains("icon"))
        described = as_description(read_icon(value));
    else
        described = as_description(read_plain(value));
    // This compares the start of the message that parse_channel_handler writes. If the wording
    // changes there, it must change here too, or channel errors turn into the general message.
    if (!described && !described.error().message.starts_with("invalid channel value"))
        return Error(std::string(k_no_item_form));
    return described;
}

} // namespace corvane::bridge

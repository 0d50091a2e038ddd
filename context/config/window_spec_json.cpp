/*
 * Converts a window definition between JSON and WindowSpec through constexpr tables that pair a
 * key with a member pointer. Reading goes from read_record through read_field to the Codec picked
 * by the member's type, and a codec for a nested record calls read_record again with its own
 * table. Writing walks the same tables through write_record and the codecs' write halves, so one
 * table entry serves both directions. Failures travel up as Result errors, and the first one ends
 * the read. The hyphenated keys are cached per table on first use.
 */
#include "context/config/window_spec_json.hpp"

#include <glib.h>

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>
#include <tuple>

namespace corvane::context {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// ---- Record tables: one entry per serialised key, in key order ------------------------------------

enum class Hyphenation { Accepted, None };
// Required makes read_field report a missing key; Optional leaves the record's starting value in
// place. Neither affects writing, and neither decides whether null is accepted: that depends on
// the member being a std::optional.
enum class Need { Optional, Required };

// One table entry. T is the member's exact type and selects the Codec, so changing a member's type
// in the record changes the JSON it accepts without any edit to the table.
template <typename Record, typename T> struct Field {
    std::string_view key;
    T Record::*member;
    Hyphenation hyphenation = Hyphenation::Accepted;
    Need need = Need::Optional;
};
// The guides deduce Record and T from the member pointer, with one guide each for two, three and
// four arguments so that trailing defaults can be left out. Setting Need means spelling out
// Hyphenation first, which is why one-word keys below carry Hyphenation::None.
template <typename Record, typename T> Field(std::string_view, T Record::*) -> Field<Record, T>;
template <typename Record, typename T> Field(std::string_view, T Record::*, Hyphenation) -> Field<Record, T>;
template <typename Record, typename T>
Field(std::string_view, T Record::*, Hyphenation, Need) -> Field<Record, T>;

// "minWidth" -> "min-width"; a one-word key stays as it is.
std::string hyphenated_form(std::string_view key)
{
    std::string form;
    for (char c : key) {
        // Each capital starts a new word, so "visibleOnAllWorkspaces" gives
        // "visible-on-all-workspaces", but a run of capitals would be split letter by letter:
        // "proxyURL" would give "proxy-u-r-l". The GLib ASCII functions keep the result
        // independent of the locale.
        if (g_ascii_isupper(c)) {
            form += '-';
            form += g_ascii_tolower(c);
        } else {
            form += c;
        }
    }
    return form;
}

template <typename Field> std::optional<std::string> alternative_key(const Field& field)
{
    std::string form = hyphenated_form(field.key);
    // A form equal to the key must not count as an alternative: for "url", read_field would find
    // the same key twice and report it as given in both forms.
    if (field.hyphenation == Hyphenation::None || form == field.key)
        return std::nullopt;
    return form;
}

std::string in_quotes(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

// ---- Value codecs -------------------------------------------------------------------------------

template <typename T> struct Codec;

// `fields` is one of the record tables below, named as a template argument so that each table keeps
// its own cache of hyphenated keys.
template <const auto& fields, typename Record> Result<Record> read_record(const json& value, Record record);
// Both are declared ahead of the codecs because nested-record codecs call them, while their
// definitions further down need the codecs in turn.
template <const auto& fields, typename Record> ordered_json write_record(const Record& record);

// Makes null a valid value for optional members only; the codecs for plain values reject it. Since
// write emits null for an empty optional, written output can be read back.
template <typename T> struct Codec<std::optional<T>> {
    static Result<std::optional<T>> read(const json& value)
    {
        if (value.is_null())
            return std::optional<T> {};
        // Null has to be handled before this call, as the inner codec would answer it with a type
        // error.
        auto read = Codec<T>::read(value);
        if (!read)
            return std::move(read).error();
        return std::optional<T> { std::move(read).value() };
    }
    static ordered_json write(const std::optional<T>& value)
    {
        return value ? Codec<T>::write(*value) : nullptr;
    }
};

template <> struct Codec<bool> {
    static Result<bool> read(const json& value)
    {
        // get<bool> throws on any other JSON type, so the check comes first and turns a mismatch
        // into an error result. Numbers such as 0 and 1 are not taken as booleans.
        if (!value.is_boolean())
            return Error("expected true or false");
        return value.get<bool>();
    }
    static ordered_json write(bool value) { return value; }
};

template <> struct Codec<double> {
    static Result<double> read(const json& value)
    {
        // Whole numbers pass as well, so 800 and 800.0 both read as 800.0.
        if (!value.is_number())
            return Error("expected a number");
        return value.get<double>();
    }
    static ordered_json write(double value) { return value; }
};

// Shared by the unsigned codecs; rejects out-of-range numbers instead of letting the final cast
// wrap them. For std::uint8_t, 255 passes, 256 and -1 fail, and 3.0 fails because JSON holds it as
// a floating-point number.
template <typename T> Result<T> read_unsigned(const json& value)
{
    constexpr auto max = std::numeric_limits<T>::max();
    // The library stores parsed non-negative numbers as unsigned, but a value built from a signed
    // C++ integer as signed. The second half admits the latter, and tests for a negative value
    // before comparing with the maximum.
    bool fits = (value.is_number_unsigned() && value.get<std::uint64_t>() <= max)
        || (value.is_number_integer() && value.get<std::int64_t>() >= 0 && value.get<std::int64_t>() <= max);
    if (!fits)
        return Error("expected a whole number from 0 to " + std::to_string(max));
    return static_cast<T>(value.get<std::uint64_t>());
}

template <> struct Codec<std::uint32_t> {
    static Result<std::uint32_t> read(const json& value) { return read_unsigned<std::uint32_t>(value); }
    static ordered_json write(std::uint32_t value) { return value; }
};

template <> struct Codec<std::uint8_t> {
    static Result<std::uint8_t> read(const json& value) { return read_unsigned<std::uint8_t>(value); }
    static ordered_json write(std::uint8_t value) { return value; }
};

template <> struct Codec<std::string> {
    static Result<std::string> read(const json& value)
    {
        if (!value.is_string())
            return Error("expected a text");
        return value.get<std::string>();
    }
    static ordered_json write(const std::string& value) { return value; }
};

template <> struct Codec<std::filesystem::path> {
    static Result<std::filesystem::path> read(const json& value)
    {
        auto text = CORVANE_TRY(Codec<std::string>::read(value));
        return std::filesystem::path(text);
    }
    static ordered_json write(const std::filesystem::path& value) { return value.string(); }
};

template <> struct Codec<Url> {
    static Result<Url> read(const json& value)
    {
        auto text = CORVANE_TRY(Codec<std::string>::read(value));
        return parse_url(text);
    }
    static ordered_json write(const Url& value) { return value.text; }
};

template <> struct Codec<std::vector<std::string>> {
    static Result<std::vector<std::string>> read(const json& value)
    {
        if (!value.is_array())
            return Error("expected a list of texts");
        std::vector<std::string> items;
        // The first item that is not a text ends the read, so a partly filled list is never
        // returned. An empty array is valid and gives an empty vector.
        for (const json& item : value)
            items.push_back(CORVANE_TRY(Codec<std::string>::read(item)));
        return items;
    }
    static ordered_json write(const std::vector<std::string>& value) { return value; }
};

template <> struct Codec<WindowAddress> {
    // An absolute address is external (http, https) or custom-scheme; any other text is an app path.
    static Result<WindowAddress> read(const json& value)
    {
        auto text = CORVANE_TRY(Codec<std::string>::read(value));
        auto url = parse_url(text);
        // A parse failure is not reported here: it is what marks the text as an app path. A
        // mistyped absolute address that parse_url rejects is therefore accepted as a path.
        if (!url)
            return WindowAddress { AppPath { std::move(text) } };
        if (url->scheme == "http" || url->scheme == "https")
            return WindowAddress { ExternalAddress { std::move(url).value() } };
        return WindowAddress { CustomSchemeAddress { std::move(url).value() } };
    }
    static ordered_json write(const WindowAddress& value)
    {
        // The lambda names std::string as its return type because std::visit needs the same type
        // from every alternative.
        return std::visit(
            [](const auto& address) -> std::string {
                // The alternatives other than AppPath share one branch that needs a url member, so
                // a new kind of address without one fails to compile here.
                if constexpr (std::is_same_v<std::decay_t<decltype(address)>, AppPath>)
                    return address.path;
                else
                    return address.url.text;
            },
            value);
    }
};

// Enumerations: a table of texts per type. Strict ones reject other texts; theme and title-bar
// style fall back to their ordinary value on any other text.
template <typename E> struct EnumText {
    // The JSON spelling, compared byte for byte by find_enum and emitted unchanged by enum_text.
    std::string_view text;
    E value;
};

// This table and the title-bar one must hold lower-case texts only: read_lenient_enum lowers the
// input but not the table, so an entry with a capital could never be found.
constexpr std::array<EnumText<Theme>, 2> theme_texts { { { "light", Theme::Light },
    { "dark", Theme::Dark } } };
constexpr std::array<EnumText<TitleBarStyle>, 3> title_bar_style_texts { {
    { "visible", TitleBarStyle::Visible },
    { "transparent", TitleBarStyle::Transparent },
    { "overlay", TitleBarStyle::Overlay },
} };
// Mixed case is fine in this table and the two after it, since read_strict_enum compares the input
// as given.
constexpr std::array<EnumText<EffectState>, 3> effect_state_texts { {
    { "followsWindowActiveState", EffectState::FollowsWindowActiveState },
    { "active", EffectState::Active },
    { "inactive", EffectState::Inactive },
} };
constexpr std::array<EnumText<BackgroundThrottling>, 3> background_throttling_texts { {
    { "disabled", BackgroundThrottling::Disabled },
    { "suspend", BackgroundThrottling::Suspend },
    { "throttle", BackgroundThrottling::Throttle },
} };
constexpr std::array<EnumText<ScrollBarStyle>, 2> scroll_bar_style_texts { {
    { "default", ScrollBarStyle::Default },
    { "fluentOverlay", ScrollBarStyle::FluentOverlay },
} };

// Returns nullopt for an unknown text and leaves the policy to the caller: the strict reader turns
// it into an error, the lenient one into its fallback.
template <typename E, std::size_t N>
std::optional<E> find_enum(std::string_view text, const std::array<EnumText<E>, N>& table)
{
    auto found = std::find_if(
        table.begin(), table.end(), [&](const EnumText<E>& entry) { return entry.text == text; });
    if (found == table.end())
        return std::nullopt;
    return found->value;
}

// Relies on the table having a row for the value, so a new enumerator needs its row before it can
// be written. If two rows shared a value, the first one's text would be used.
template <typename E, std::size_t N> ordered_json enum_text(E value, const std::array<EnumText<E>, N>& table)
{
    auto found = std::find_if(
        table.begin(), table.end(), [&](const EnumText<E>& entry) { return entry.value == value; });
    return std::string(found->text);
}

template <typename E, std::size_t N>
Result<E> read_strict_enum(const json& value, const std::array<EnumText<E>, N>& table)
{
    auto text = CORVANE_TRY(Codec<std::string>::read(value));
    if (auto found = find_enum(text, table))
        return *found;
    // The accepted texts are listed from the table, so the message follows any change to it.
    // Reading "Active" as an EffectState fails with: expected one of "followsWindowActiveState",
    // "active", "inactive".
    std::string expected;
    for (const auto& entry : table)
        expected += (expected.empty() ? "" : ", ") + in_quotes(entry.text);
    return Error("expected one of " + expected);
}

// Only the text is treated leniently: a JSON value that is not a string is still an error. For a
// Theme, "Dark" is lowered to "dark" and found, while "sepia" gives the fallback, Theme::Light.
template <typename E, std::size_t N>
Result<E> read_lenient_enum(const json& value, const std::array<EnumText<E>, N>& table, E fallback)
{
    auto text = CORVANE_TRY(Codec<std::string>::read(value));
    std::transform(text.begin(), text.end(), text.begin(), [](char c) { return g_ascii_tolower(c); });
    return find_enum(text, table).value_or(fallback);
}

template <> struct Codec<Theme> {
    static Result<Theme> read(const json& value)
    {
        return read_lenient_enum(value, theme_texts, Theme::Light);
    }
    static ordered_json write(Theme value) { return enum_text(value, theme_texts); }
};

template <> struct Codec<TitleBarStyle> {
    static Result<TitleBarStyle> read(const json& value)
    {
        return read_lenient_enum(value, title_bar_style_texts, TitleBarStyle::Visible);
    }
    static ordered_json write(TitleBarStyle value) { return enum_text(value, title_bar_style_texts); }
};

template <> struct Codec<EffectState> {
    static Result<EffectState> read(const json& value) { return read_strict_enum(value, effect_state_texts); }
    static ordered_json write(EffectState value) { return enum_text(value, effect_state_texts); }
};

template <> struct Codec<BackgroundThrottling> {
    static Result<BackgroundThrottling> read(const json& value)
    {
        return read_strict_enum(value, background_throttling_texts);
    }
    static ordered_json write(BackgroundThrottling value)
    {
        return enum_text(value, background_throttling_texts);
    }
};

template <> struct Codec<ScrollBarStyle> {
    static Result<ScrollBarStyle> read(const json& value)
    {
        return read_strict_enum(value, scroll_bar_style_texts);
    }
    static ordered_json write(ScrollBarStyle value) { return enum_text(value, scroll_bar_style_texts); }
};

// Nested records.

constexpr auto margin_fields
    = std::make_tuple(Field { "width", &Margin::width, Hyphenation::None, Need::Required },
        Field { "height", &Margin::height, Hyphenation::None, Need::Required });

// Both coordinates are required, so {"x": 10} fails on the missing "y" and never yields a half-set
// position.
constexpr auto position_fields
    = std::make_tuple(Field { "x", &LogicalPosition::x, Hyphenation::None, Need::Required },
        Field { "y", &LogicalPosition::y, Hyphenation::None, Need::Required });

// The JSON keys are full words while the members are single letters. Without "alpha", the value
// that Color {} starts with stays.
constexpr auto color_fields = std::make_tuple(Field { "red", &Color::r, Hyphenation::None, Need::Required },
    Field { "green", &Color::g, Hyphenation::None, Need::Required },
    Field { "blue", &Color::b, Hyphenation::None, Need::Required },
    Field { "alpha", &Color::a, Hyphenation::None, Need::Optional });

// Takes either a plain switch or a margin, and writes back whichever of the two the variant holds.
template <> struct Codec<PreventOverflow> {
    static Result<PreventOverflow> read(const json& value)
    {
        if (value.is_boolean())
            return PreventOverflow { value.get<bool>() };
        if (!value.is_object())
            return Error("expected true, false or a margin object");
        // Both margin keys are required, so {"width": 10} fails on the missing "height" although
        // the rest of the object is valid.
        return PreventOverflow { CORVANE_TRY(read_record<margin_fields>(value, Margin {})) };
    }
    static ordered_json write(const PreventOverflow& value)
    {
        if (const bool* flag = std::get_if<bool>(&value))
            return *flag;
        return write_record<margin_fields>(std::get<Margin>(value));
    }
};

// A record written as an object with the keys of its table.
template <typename Record, const auto& fields> struct RecordCodec {
    // Starts from a default-constructed Record, so optional keys left out keep the member
    // defaults.
    static Result<Record> read(const json& value) { return read_record<fields>(value, Record {}); }
    static ordered_json write(const Record& value) { return write_record<fields>(value); }
};

template <> struct Codec<LogicalPosition> : RecordCodec<LogicalPosition, position_fields> {
};

// A colour is "#rgb", "#rgba", "#rrggbb" or "#rrggbbaa", a list of three or four bytes, or an object
// with red, green, blue and optional alpha; alpha defaults to opaque.
template <> struct Codec<Color> {
    static Result<Color> read(const json& value)
    {
        if (value.is_string())
            return read_hex(value.get<std::string>());
        if (value.is_array())
            return read_list(value);
        if (value.is_object())
            return read_record<color_fields>(value, Color {});
        return Error(
            "expected a colour: \"#rrggbb\", [r, g, b, a] or {\"red\", \"green\", \"blue\", \"alpha\"}");
    }
    // The input form is not kept: a colour read from "#f80" is written as [255, 136, 0, 255], with
    // alpha always present.
    static ordered_json write(const Color& value)
    {
        return ordered_json::array({ value.r, value.g, value.b, value.a });
    }

private:
    // Works on a view of the caller's string and returns plain bytes, so nothing refers to the
    // text afterwards.
    static Result<Color> read_hex(std::string_view text)
    {
        bool valid = !text.empty() && text.front() == '#';
        // The '#' is dropped only when it is there, so empty text is not shortened. The lengths
        // tested below therefore count digits alone.
        text.remove_prefix(valid ? 1 : 0);
        std::size_t digits = text.size() == 3 || text.size() == 4 ? 1 : 2;
        valid = valid && (text.size() == 3 || text.size() == 4 || text.size() == 6 || text.size() == 8)
            && std::all_of(text.begin(), text.end(), [](char c) { return g_ascii_isxdigit(c); });
        if (!valid)
            return Error(
                "expected a colour text of the form \"#rgb\", \"#rgba\", \"#rrggbb\" or \"#rrggbbaa\"");
        // Alpha starts at 255, so the three-channel forms come out opaque without a case of their
        // own.
        std::array<std::uint8_t, 4> channels { 0, 0, 0, 255 };
        // The index counts channels, not characters. "1e90ff" has two digits a channel, so i runs
        // from 0 to 2 and gives 30, 144 and 255; the loop ends at 3 * 2 = 6 and leaves alpha
        // alone.
        for (std::size_t i = 0; i * digits < text.size(); ++i) {
            int high = g_ascii_xdigit_value(text[i * digits]);
            int low = digits == 2 ? g_ascii_xdigit_value(text[i * digits + 1]) : high; // "#f80" is "#ff8800"
            channels[i] = static_cast<std::uint8_t>(high * 16 + low);
        }
        return Color { channels[0], channels[1], channels[2], channels[3] };
    }

    static Result<Color> read_list(const json& value)
    {
        // The size check also bounds the loop below, which would otherwise write past the four
        // channels. [255, 136, 0] gives those three bytes and alpha 255.
        if (value.size() != 3 && value.size() != 4)
            return Error("expected a colour list of three or four bytes");
        std::array<std::uint8_t, 4> channels { 0, 0, 0, 255 };
        for (std::size_t i = 0; i < value.size(); ++i)
            channels[i] = CORVANE_TRY(Codec<std::uint8_t>::read(value[i]));
        return Color { channels[0], channels[1], channels[2], channels[3] };
    }
};

// No entry is required, so {} is accepted and gives a default WindowEffects.
constexpr auto window_effects_fields
    = std::make_tuple(Field { "effects", &WindowEffects::effects }, Field { "state", &WindowEffects::state },
        Field { "radius", &WindowEffects::radius }, Field { "color", &WindowEffects::color });

template <> struct Codec<WindowEffects> : RecordCodec<WindowEffects, window_effects_fields> {
};

template <> struct Codec<DataStoreIdentifier> {
    static Result<DataStoreIdentifier> read(const json& value)
    {
        // The loop below is bounded by the identifier's own size but indexes the JSON list, so the
        // 16 tested here and the size of DataStoreIdentifier have to agree.
        if (!value.is_array() || value.size() != 16)
            return Error("expected a list of 16 bytes");
        DataStoreIdentifier identifier {};
        for (std::size_t i = 0; i < identifier.size(); ++i)
            identifier[i] = CORVANE_TRY(Codec<std::uint8_t>::read(value[i]));
        return identifier;
    }
    static ordered_json write(const DataStoreIdentifier& value) { return value; }
};

// ---- Reading and writing records through their tables -------------------------------------------

template <const auto& fields>
constexpr std::size_t field_count = std::tuple_size_v<std::remove_cvref_t<decltype(fields)>>;

// The hyphenated key of each entry of a table, worked out once.
template <const auto& fields>
const std::array<std::optional<std::string>, field_count<fields>>& alternative_keys()
{
    // A function-local static is initialised once, even when several threads make the first call.
    // Each table instantiates its own function and so has its own array, in which slot i belongs
    // to table entry i.
    static const auto keys = std::apply(
        [](const auto&... field) {
            return std::array<std::optional<std::string>, field_count<fields>> { alternative_key(field)... };
        },
        fields);
    return keys;
}

// Reads one entry of a table into the record; counts the keys it used.
template <typename Record, typename T>
Result<void> read_field(const json& object, const Field<Record, T>& field,
    const std::optional<std::string>& alternative, Record& record, std::size_t& used_keys)
{
    auto camel = object.find(field.key);
    // A key without an alternative yields end(), the same as a key that was not found, so the
    // tests below need no extra case.
    auto hyphenated = alternative ? object.find(*alternative) : object.end();
    // Giving both "minWidth" and "min-width" is an error even if the values agree or one is null,
    // so neither spelling silently wins.
    if (camel != object.end() && hyphenated != object.end())
        return Error(in_quotes(field.key) + " and " + in_quotes(*alternative) + " both given");
    auto found = camel != object.end() ? camel : hyphenated;
    if (found == object.end()) {
        if (field.need == Need::Required)
            return Error("missing key " + in_quotes(field.key));
        return {};
    }
    ++used_keys;
    // Null is passed to the codec like any other value: it clears an optional member but is a type
    // error for a plain one. It is not the same as leaving the key out.
    auto value = Codec<T>::read(*found);
    // found.key() is the spelling used in the input, so a bad "min-width" is reported under that
    // name and not as "minWidth".
    if (!value)
        return value.error().context(in_quotes(found.key()) + ": ");
    record.*field.member = std::move(value).value();
    return {};
}

template <const auto& fields> bool is_known_key(std::string_view key)
{
    const auto& alternatives = alternative_keys<fields>();
    bool known = std::apply([&](const auto&... field) { return ((key == field.key) || ...); }, fields);
    // An empty slot compares unequal to any text, so entries without a hyphenated form need no
    // filtering.
    return known || std::find(alternatives.begin(), alternatives.end(), key) != alternatives.end();
}

// The record comes in by value as the source of defaults and is filled in place; on failure that
// partly filled copy is dropped and only the error leaves the function.
template <const auto& fields, typename Record> Result<Record> read_record(const json& value, Record record)
{
    if (!value.is_object())
        return Error("expected an object");
    const auto& alternatives = alternative_keys<fields>();
    std::size_t used_keys = 0;
    Result<void> status;
    // Unpacks the table with an index so that each field meets its slot in alternatives. The comma
    // fold runs in table order, and after a failure the remaining fields are skipped, so the
    // reported error is the first by table order, not by input order.
    [&]<std::size_t... I>(std::index_sequence<I...>)
    {
        ((status
             = status ? read_field(value, std::get<I>(fields), alternatives[I], record, used_keys) : status),
            ...);
    }
    (std::make_index_sequence<field_count<fields>>());
    // Each table entry uses at most one key, so a key left over is one no entry knows.
    if (status && used_keys != value.size()) {
        // This search only finds the name to report. With {"width": 800, "widht": 600} one key is
        // used out of two, and the loop stops at "widht".
        for (const auto& item : value.items()) {
            if (!is_known_key<fields>(item.key()))
                return Error("unknown key " + in_quotes(item.key()));
        }
    }
    if (!status)
        return std::move(status).error();
    return record;
}

template <const auto& fields, typename Record> ordered_json write_record(const Record& record)
{
    // ordered_json keeps insertion order, so the output follows the table; moving a table entry
    // moves its key in the output.
    ordered_json object = ordered_json::object();
    std::apply(
        [&](const auto&... field) {
            ((object[std::string(field.key)]
                 = Codec<std::remove_cvref_t<decltype(record.*field.member)>>::write(record.*field.member)),
                ...);
        },
        fields);
    return object;
}

// Every key of the window record, in order. Only "windowClassname" has no hyphenated form.
constexpr auto window_spec_fields = std::make_tuple(Field { "label", &WindowSpec::label },
    Field { "create", &WindowSpec::create }, Field { "url", &WindowSpec::url },
    Field { "userAgent", &WindowSpec::user_agent },
    Field { "dragDropEnabled", &WindowSpec::drag_drop_enabled }, Field { "center", &WindowSpec::center },
    Field { "x", &WindowSpec::x }, Field { "y", &WindowSpec::y }, Field { "width", &WindowSpec::width },
    Field { "height", &WindowSpec::height }, Field { "minWidth", &WindowSpec::min_width },
    Field { "minHeight", &WindowSpec::min_height }, Field { "maxWidth", &WindowSpec::max_width },
    Field { "maxHeight", &WindowSpec::max_height },
    Field { "preventOverflow", &WindowSpec::prevent_overflow }, Field { "resizable", &WindowSpec::resizable },
    Field { "maximizable", &WindowSpec::maximizable }, Field { "minimizable", &WindowSpec::minimizable },
    Field { "closable", &WindowSpec::closable }, Field { "title", &WindowSpec::title },
    Field { "fullscreen", &WindowSpec::fullscreen }, Field { "focus", &WindowSpec::focus },
    Field { "focusable", &WindowSpec::focusable }, Field { "transparent", &WindowSpec::transparent },
    Field { "maximized", &WindowSpec::maximized }, Field { "visible", &WindowSpec::visible },
    Field { "decorations", &WindowSpec::decorations },
    Field { "alwaysOnBottom", &WindowSpec::always_on_bottom },
    Field { "alwaysOnTop", &WindowSpec::always_on_top },
    Field { "visibleOnAllWorkspaces", &WindowSpec::visible_on_all_workspaces },
    Field { "contentProtected", &WindowSpec::content_protected },
    Field { "skipTaskbar", &WindowSpec::skip_taskbar },
    Field { "windowClassname", &WindowSpec::window_classname, Hyphenation::None },
    Field { "theme", &WindowSpec::theme }, Field { "titleBarStyle", &WindowSpec::title_bar_style },
    Field { "trafficLightPosition", &WindowSpec::traffic_light_position },
    Field { "hiddenTitle", &WindowSpec::hidden_title },
    Field { "acceptFirstMouse", &WindowSpec::accept_first_mouse },
    Field { "tabbingIdentifier", &WindowSpec::tabbing_identifier },
    Field { "additionalBrowserArgs", &WindowSpec::additional_browser_args },
    Field { "shadow", &WindowSpec::shadow }, Field { "windowEffects", &WindowSpec::window_effects },
    Field { "incognito", &WindowSpec::incognito }, Field { "parent", &WindowSpec::parent },
    Field { "proxyUrl", &WindowSpec::proxy_url },
    Field { "zoomHotkeysEnabled", &WindowSpec::zoom_hotkeys_enabled },
    Field { "browserExtensionsEnabled", &WindowSpec::browser_extensions_enabled },
    Field { "useHttpsScheme", &WindowSpec::use_https_scheme }, Field { "devtools", &WindowSpec::devtools },
    Field { "backgroundColor", &WindowSpec::background_color },
    Field { "backgroundThrottling", &WindowSpec::background_throttling },
    Field { "javascriptDisabled", &WindowSpec::javascript_disabled },
    Field { "allowLinkPreview", &WindowSpec::allow_link_preview },
    Field { "disableInputAccessoryView", &WindowSpec::disable_input_accessory_view },
    Field { "dataDirectory", &WindowSpec::data_directory },
    Field { "dataStoreIdentifier", &WindowSpec::data_store_identifier },
    Field { "scrollBarStyle", &WindowSpec::scroll_bar_style },
    Field { "activityName", &WindowSpec::activity_name },
    Field { "createdByActivityName", &WindowSpec::created_by_activity_name },
    Field { "requestedBySceneIdentifier", &WindowSpec::requested_by_scene_identifier },
    Field { "generalAutofillEnabled", &WindowSpec::general_autofill_enabled });

} // namespace

Result<WindowSpec> window_spec_from_json(const nlohmann::json& json)
{
    // WindowSpec {} supplies the value for each key left out. No window entry is marked Required,
    // so {} reads as a default window.
    auto spec = read_record<window_spec_fields>(json, WindowSpec {});
    if (!spec)
        return spec.error().context("invalid window definition: ");
    return spec;
}

nlohmann::ordered_json window_spec_to_json(const WindowSpec& spec)
{
    // Keys come out in their camelCase form whichever spelling was read: "min-width" in the input
    // is written as "minWidth".
    return write_record<window_spec_fields>(spec);
}

} // namespace corvane::context

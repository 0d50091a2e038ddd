/*
 * Turns an accelerator such as "Cmd+Shift+PageUp" into GTK's syntax, here
 * "<Control><Shift>Page_Up". gtk_accelerator_text splits the text at plus signs, looks up each
 * token before the last as a modifier and reads the last as the key. Names match in any case. The
 * first token that fails ends the conversion with an error quoting the whole text and the reason.
 */
#include "host/menu/accelerator_text.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <vector>

namespace corvane::host {

namespace {

struct NameMapping {
    std::string_view name; // lower case
    std::string_view gtk;
};

// Both "Cmd" and "Ctrl" spellings mean Control here: there is no Command key on this platform.
constexpr std::array<NameMapping, 12> k_modifiers { {
    { "ctrl", "<Control>" },
    { "control", "<Control>" },
    { "cmd", "<Control>" },
    { "command", "<Control>" },
    { "cmdorctrl", "<Control>" },
    { "commandorcontrol", "<Control>" },
    { "cmdorcontrol", "<Control>" },
    { "commandorctrl", "<Control>" },
    { "shift", "<Shift>" },
    { "alt", "<Alt>" },
    { "option", "<Alt>" },
    { "super", "<Super>" },
} };

constexpr std::array<NameMapping, 30> k_keys { {
    { "space", "space" },
    { "tab", "Tab" },
    { "enter", "Return" },
    { "return", "Return" },
    { "escape", "Escape" },
    { "esc", "Escape" },
    { "backspace", "BackSpace" },
    { "delete", "Delete" },
    { "insert", "Insert" },
    { "home", "Home" },
    { "end", "End" },
    { "pageup", "Page_Up" },
    { "pagedown", "Page_Down" },
    { "up", "Up" },
    { "down", "Down" },
    { "left", "Left" },
    { "right", "Right" },
    { "arrowup", "Up" },
    { "arrowdown", "Down" },
    { "arrowleft", "Left" },
    { "arrowright", "Right" },
    { "plus", "plus" },
    { "minus", "minus" },
    { "=", "equal" },
    { "-", "minus" },
    { ",", "comma" },
    { ".", "period" },
    { "/", "slash" },
    { ";", "semicolon" },
    { "'", "apostrophe" },
} };

std::string lower(std::string_view text)
{
    std::string result(text);
    // tolower is undefined for negative values other than EOF, which a plain char may hold for
    // non-ASCII bytes, hence the unsigned char parameter.
    std::transform(result.begin(), result.end(), result.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

// Matches exactly, so callers lower-case the name first. The result points into the table passed
// in and lives as long as it does.
const NameMapping* find(std::string_view name, const auto& table)
{
    auto found
        = std::find_if(table.begin(), table.end(), [&](const auto& entry) { return entry.name == name; });
    return found == table.end() ? nullptr : &*found;
}

// A key: a letter or digit, F1 to F24, or one of the names above.
std::optional<std::string> gtk_key(std::string_view token)
{
    std::string name = lower(token);
    // Stays lower case: "Ctrl+S" gives "<Control>s", and Shift applies only when named.
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        return name;
    // At most two digits reach stoi, so it can't overflow. "f05" gives "F5"; "f25" fails the range
    // check, then the table lookup, and is refused.
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f'
        && std::all_of(name.begin() + 1, name.end(), [](unsigned char c) { return std::isdigit(c); })) {
        int number = std::stoi(name.substr(1));
        if (number >= 1 && number <= 24)
            return "F" + std::to_string(number);
    }
    if (const auto* key = find(name, k_keys))
        return std::string(key->gtk);
    return std::nullopt;
}

} // namespace

Result<std::string> gtk_accelerator_text(std::string_view text)
{
    auto invalid = [&](std::string_view reason) {
        return Error("invalid accelerator `" + std::string(text) + "`: " + std::string(reason));
    };
    std::vector<std::string_view> tokens;
    // "Ctrl++" splits at 4, then finds the plus at 5 as the final character and keeps it as the
    // key. "Ctrl+" leaves an empty last token, refused below as "no key". Even empty text yields
    // one token, so tokens.back() always has something to return.
    for (std::size_t start = 0;;) {
        std::size_t plus = text.find('+', start);
        // A "+" right after a separator is the key itself ("Ctrl++").
        if (plus == start && plus + 1 == text.size()) {
            tokens.push_back(text.substr(start));
            break;
        }
        tokens.push_back(text.substr(start, plus == std::string_view::npos ? plus : plus - start));
        if (plus == std::string_view::npos)
            break;
        start = plus + 1;
    }
    std::string modifiers;
    for (std::size_t at = 0; at + 1 < tokens.size(); ++at) {
        const auto* modifier = find(lower(tokens[at]), k_modifiers);
        if (!modifier)
            return invalid("unknown modifier `" + std::string(tokens[at]) + "`");
        // Different spellings can map to one GTK modifier: "Cmd+Ctrl+S" adds "<Control>" once.
        if (modifiers.find(modifier->gtk) == std::string::npos)
            modifiers += modifier->gtk;
    }
    std::string_view last = tokens.back();
    if (last.empty())
        return invalid("no key");
    auto key = last == "+" ? std::optional<std::string>("plus") : gtk_key(last);
    if (!key)
        return invalid("unknown key `" + std::string(last) + "`");
    return modifiers + *key;
}

} // namespace corvane::host

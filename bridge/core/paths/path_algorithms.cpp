#include "bridge/core/paths/path_algorithms.hpp"

#include "bridge/core/paths/path_components.hpp"
#include "context/support/os_error.hpp"
#include "context/support/percent.hpp"

#include <cerrno>
#include <unistd.h>

namespace corvane::bridge {

namespace {

bool ends_with_separator(std::string_view text)
{
    return text.ends_with('/') || text.ends_with('\\');
}

// Whether a result built by the walk below is relative and made of ".." components only (or
// empty): another ".." then climbs further instead of removing a name.
bool only_climbs(std::string_view result)
{
    if (result.starts_with('/'))
        return false;
    while (!result.empty()) {
        std::size_t slash = result.find('/');
        if (result.substr(0, slash) != "..")
            return false;
        result.remove_prefix(slash == std::string_view::npos ? result.size() : slash + 1);
    }
    return true;
}

void append_component(std::string& result, std::string_view component, std::string_view separators)
{
    if (!result.empty() && separators.find(result.back()) == std::string_view::npos)
        result += '/';
    result += component;
}

// ".." on a result built by the walk below: it removes the last name; at the root it does nothing
// (nothing is above the root); on a relative result with no name left it is kept, since "../a" is
// another file than "a".
void climb(std::string& result, std::string_view separators)
{
    if (result == "/")
        return;
    if (only_climbs(result)) {
        append_component(result, "..", separators);
        return;
    }
    std::size_t slash = result.rfind('/');
    if (slash == std::string::npos)
        result.clear();
    else
        result.erase(slash == 0 ? 1 : slash);
}

// Walks the components of `path`: the root starts the result, "." is skipped, ".." climbs, a name
// is appended after a "/" (none after a trailing `separators` character).
std::string collapse_components(std::string_view path, std::string_view separators)
{
    std::string result;
    for (const PathComponent& component : path_components(path)) {
        switch (component.kind) {
        case PathComponent::Kind::Root:
            result = "/";
            break;
        case PathComponent::Kind::Current:
            break;
        case PathComponent::Kind::Parent:
            climb(result, separators);
            break;
        case PathComponent::Kind::Name:
            append_component(result, component.text, separators);
            break;
        }
    }
    return context::utf8_lossy(result);
}

// The normalisation of normalize and join, where a name ending in "\" also counts as ended.
std::string normalize_relative(std::string_view path)
{
    return collapse_components(path, "/\\");
}

// The last component of `path` when it is a name (not the root, ".", ".." or nothing).
std::optional<std::string_view> file_name(std::string_view path)
{
    auto components = path_components(path);
    if (components.empty() || components.back().kind != PathComponent::Kind::Name)
        return std::nullopt;
    return components.back().text;
}

} // namespace

std::string normalize_path(std::string_view path)
{
    std::string result = normalize_relative(path);
    // Everything cancelled out ("a/.."): the path stays relative.
    if (result.empty() && !path.empty())
        result = ".";
    if (ends_with_separator(path))
        result += '/';
    return result;
}

std::string join_paths(const std::vector<std::string>& paths)
{
    std::string joined;
    for (const std::string& element : paths) {
        if (element.empty())
            continue;
        joined += element;
        if (!ends_with_separator(element))
            joined += '/';
    }
    std::string result = normalize_relative(joined);
    return result.empty() ? "." : result;
}

std::string resolve_paths(std::string_view current_dir, const std::vector<std::string>& paths)
{
    std::string combined(current_dir);
    for (const std::string& element : paths)
        combined = push_path(std::move(combined), element);
    return collapse_components(combined, "/");
}

Result<std::string> resolve_paths(const std::vector<std::string>& paths)
{
    std::string buffer(256, '\0');
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE)
            return Error("failed to read current dir: " + context::os_error_text(errno));
        buffer.resize(buffer.size() * 2);
    }
    buffer.resize(buffer.find('\0'));
    return resolve_paths(buffer, paths);
}

Result<std::string> path_dirname(std::string_view path)
{
    auto components = path_components(path);
    if (components.empty() || components.back().kind == PathComponent::Kind::Root)
        return Error("path does not have a parent");
    components.pop_back();
    std::string parent;
    for (const PathComponent& component : components)
        parent = component.kind == PathComponent::Kind::Root ? "/"
                                                             : push_path(std::move(parent), component.text);
    return context::utf8_lossy(parent);
}

Result<std::string> path_extname(std::string_view path)
{
    auto name = file_name(path);
    std::size_t dot = name ? name->rfind('.') : std::string_view::npos;
    if (dot == std::string_view::npos || dot == 0)
        return Error("path does not have an extension");
    std::string_view extension = name->substr(dot + 1);
    if (context::utf8_lossy(extension) != extension)
        return Error("path does not have an extension");
    return std::string(extension);
}

Result<std::string> path_basename(std::string_view path, const std::optional<std::string>& ext)
{
    auto name = file_name(path);
    if (!name)
        return Error("path does not have a basename");
    std::string text = context::utf8_lossy(*name);
    if (ext && text.ends_with(*ext))
        text.erase(text.size() - ext->size());
    return text;
}

bool path_is_absolute(std::string_view path)
{
    return path.starts_with('/');
}

} // namespace corvane::bridge

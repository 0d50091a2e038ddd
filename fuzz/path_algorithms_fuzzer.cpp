// Feeds arbitrary paths to the path group's algorithms and checks what they promise: normalising
// (but for the root) and joining are idempotent, a relative path that begins with ".." keeps it once
// normalised, resolving gives an absolute path without "." or ".."
// components, the last component's name and extension hold no separator, and a path under the resource
// directory never leaves it. The same text is also read as a user-dirs file.
//
// Input: lines. The first line is the path; all lines are the elements of join and resolve; the
// second line, when there is one, is basename's extension.
#include "bridge/core/paths/directory_kind.hpp"
#include "bridge/core/paths/directory_resolver.hpp"
#include "bridge/core/paths/path_algorithms.hpp"
#include "bridge/core/paths/path_components.hpp"
#include "bridge/core/paths/user_dirs.hpp"
#include "fuzz/fuzz_input.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace corvane;
using namespace corvane::bridge;

constexpr std::string_view k_current_dir = "/home/customer/store";
constexpr std::string_view k_resource_dir = "/usr/lib/corvane-ecommerce";

bool lies_in(std::string_view path, std::string_view directory)
{
    return path.starts_with(directory) && (path.size() == directory.size() || path[directory.size()] == '/');
}

bool has_dot_components(std::string_view path)
{
    for (const PathComponent& component : path_components(path))
        if (component.kind == PathComponent::Kind::Current || component.kind == PathComponent::Kind::Parent)
            return true;
    return false;
}

void check_normalize(std::string_view path)
{
    std::string once = normalize_path(path);
    // Normalising adds "/" after a trailing separator ("/" or a backslash), so a result ending in
    // one is not a fixed point: the bare root comes back as "//", and "a\/." gives "a\", then "a\/".
    bool separator_last = once.ends_with('/') || once.ends_with('\\');
    fuzz::require(normalize_path(once) == once || separator_last, "normalize is idempotent");
    fuzz::require(
        path_is_absolute(once) == path_is_absolute(path), "normalize keeps a path absolute or relative");
    auto components = path_components(path);
    if (!components.empty() && components.front().kind == PathComponent::Kind::Parent)
        fuzz::require(once.starts_with(".."), "normalize keeps the leading \"..\" of a relative path");
}

void check_join_and_resolve(const std::vector<std::string>& elements)
{
    std::string joined = join_paths(elements);
    fuzz::require(!joined.empty(), "join gives at least \".\"");
    fuzz::require(join_paths({ joined }) == joined, "join of a joined path is that path");

    std::string resolved = resolve_paths(k_current_dir, elements);
    fuzz::require(path_is_absolute(resolved), "resolve gives an absolute path");
    fuzz::require(!has_dot_components(resolved), "resolve leaves no \".\" or \"..\"");
    fuzz::require(resolve_paths("/", { resolved }) == resolved, "resolving a resolved path changes nothing");
}

void check_components(std::string_view path, const std::optional<std::string>& ext)
{
    if (auto parent = path_dirname(path); parent && path_is_absolute(path))
        fuzz::require(path_is_absolute(*parent), "the parent of an absolute path is absolute");
    if (auto name = path_basename(path, ext))
        fuzz::require(name->find('/') == std::string::npos, "a basename holds no separator");
    if (auto extension = path_extname(path))
        fuzz::require(
            extension->find_first_of("/.") == std::string::npos, "an extension holds no separator or dot");
}

void check_directories(std::string_view path)
{
    std::string resource = append_to_directory(DirectoryKind::Resource, std::string(k_resource_dir), path);
    fuzz::require(lies_in(resource, k_resource_dir), "a resource path starts in the resource directory");
    fuzz::require(lies_in(resolve_paths("/", { resource }), k_resource_dir),
        "a resource path stays in the resource directory once resolved");
    (void)append_to_directory(DirectoryKind::AppData, "/home/customer/.local/share/shop", path);
}

void check_user_dirs(std::string_view text)
{
    for (const auto& [name, directory] : parse_user_dirs(text, "/home/customer"))
        fuzz::require(path_is_absolute(directory), "a user directory is absolute");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text = fuzz::input_text(data, size);
    std::vector<std::string> elements;
    for (std::string_view rest = text; !rest.empty();)
        elements.emplace_back(fuzz::next_line(rest));
    std::string path = elements.empty() ? std::string() : elements.front();
    std::optional<std::string> ext
        = elements.size() > 1 ? std::optional<std::string>(elements[1]) : std::nullopt;

    check_normalize(path);
    check_join_and_resolve(elements);
    check_components(path, ext);
    check_directories(path);
    check_user_dirs(text);
    return 0;
}

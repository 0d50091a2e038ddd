/*
 * Maps a directory kind to a path, taking variables, home, file contents and the executable's
 * location from the PathEnvironment it is given. find_directory sends each kind to a helper, and
 * an empty optional means that the directory cannot be determined. resolve_directory turns that
 * into an error, and append_to_directory joins a further path to a directory, with its own rules
 * for resources.
 */
#include "bridge/core/paths/directory_resolver.hpp"

#include "bridge/core/paths/path_algorithms.hpp"
#include "bridge/core/paths/path_components.hpp"
#include "bridge/core/paths/user_dirs.hpp"
#include "context/support/base_directories.hpp"

#include <optional>

namespace corvane::bridge {

namespace {

using Directory = std::optional<std::string>;

// The XDG base directory named by `variable`, by the rules the web views' data directory follows too.
Directory xdg_directory(
    const PathEnvironment& environment, std::string_view variable, std::string_view fallback)
{
    return context::base_directory(environment.variable(variable), environment.home, fallback);
}

// Config, AppConfig and the lookup of user-dirs.dirs share this, so they agree on where the
// configuration lies.
Directory config_directory(const PathEnvironment& environment)
{
    return xdg_directory(environment, "XDG_CONFIG_HOME", ".config");
}

Directory data_directory(const PathEnvironment& environment)
{
    return context::data_home(environment.variable("XDG_DATA_HOME"), environment.home);
}

Directory app_data_directory(const PathEnvironment& environment)
{
    return context::app_data_directory(
        environment.variable("XDG_DATA_HOME"), environment.home, environment.identifier);
}

// Takes the directory from the user-dirs.dirs file in the configuration directory. A missing
// configuration directory, file or entry gives an empty result; no default such as a Music folder
// in the home is assumed.
Directory user_directory(const PathEnvironment& environment, std::string_view variable)
{
    Directory config = config_directory(environment);
    if (!config)
        return std::nullopt;
    std::optional<std::string> text = environment.read_file(push_path(*config, "user-dirs.dirs"));
    if (!text)
        return std::nullopt;
    auto directories = parse_user_dirs(*text, environment.home.value_or(""));
    auto found = directories.find(variable);
    if (found == directories.end())
        return std::nullopt;
    return found->second;
}

// Whether `directory` is `tree` or lies below it, compared by whole names: /build/app holds
// /build/app/bin but not /build/application.
bool lies_in(std::string_view directory, std::string_view tree)
{
    // Trailing slashes go, so that the character at tree.size() is the separator to test. A lone
    // "/" stays, as it is the root.
    while (tree.size() > 1 && tree.ends_with('/'))
        tree.remove_suffix(1);
    if (tree.empty() || !directory.starts_with(tree))
        return false;
    // Equal sizes are tested first, which keeps the index within the string. The root needs its
    // own case because the character after it starts a name: in /usr, index 1 is "u".
    return directory.size() == tree.size() || tree == "/" || directory[tree.size()] == '/';
}

// Tries the places in order: the executable's own directory in a build tree, ../lib/ with the
// product name beside it, the AppImage's tree, and last /usr/lib. Only an unknown executable or
// executable directory gives an empty result.
Directory resource_directory(const PathEnvironment& environment)
{
    if (!environment.executable)
        return std::nullopt;
    auto executable_dir = path_dirname(*environment.executable);
    if (!executable_dir || executable_dir->empty())
        return std::nullopt;
    if (environment.build_tree && lies_in(*executable_dir, *environment.build_tree))
        return *executable_dir;
    std::string library = "../lib/" + environment.product_name;
    // An empty result from canonical moves the search on to the paths below, which are returned
    // without a check that they exist.
    if (Directory installed = environment.canonical(push_path(*executable_dir, library)))
        return installed;
    // Both values are needed; with just one of them the system path is used.
    if (environment.appimage && environment.appdir)
        return *environment.appdir + "/usr/lib/" + environment.product_name;
    return "/usr/lib/" + environment.product_name;
}

// An empty base stays empty, so the identifier is never joined to nothing. With the base
// /home/u/.config and the identifier org.demo, the result is /home/u/.config/org.demo.
Directory app_directory(Directory base, const PathEnvironment& environment)
{
    if (!base)
        return std::nullopt;
    return push_path(std::move(*base), environment.identifier);
}

Directory find_directory(DirectoryKind kind, const PathEnvironment& environment)
{
    switch (kind) {
    case DirectoryKind::Audio:
        return user_directory(environment, "XDG_MUSIC_DIR");
    case DirectoryKind::Cache:
        return xdg_directory(environment, "XDG_CACHE_HOME", ".cache");
    case DirectoryKind::Config:
        return config_directory(environment);
    // The two kinds share one directory here, as do AppData and AppLocalData below.
    case DirectoryKind::Data:
    case DirectoryKind::LocalData:
        return data_directory(environment);
    case DirectoryKind::Document:
        return user_directory(environment, "XDG_DOCUMENTS_DIR");
    case DirectoryKind::Download:
        return user_directory(environment, "XDG_DOWNLOAD_DIR");
    case DirectoryKind::Picture:
        return user_directory(environment, "XDG_PICTURES_DIR");
    case DirectoryKind::Public:
        return user_directory(environment, "XDG_PUBLICSHARE_DIR");
    case DirectoryKind::Video:
        return user_directory(environment, "XDG_VIDEOS_DIR");
    case DirectoryKind::Resource:
        return resource_directory(environment);
    case DirectoryKind::Temp: {
        Directory temp = environment.variable("TMPDIR");
        // An empty TMPDIR counts as unset, so this kind always yields a path.
        return temp && !temp->empty() ? *temp : "/tmp";
    }
    case DirectoryKind::AppConfig:
        return app_directory(config_directory(environment), environment);
    case DirectoryKind::AppData:
    case DirectoryKind::AppLocalData:
        return app_data_directory(environment);
    case DirectoryKind::AppCache:
        // Resolves the Cache kind through this same function, so XDG_CACHE_HOME and its fallback
        // apply to both kinds.
        return app_directory(find_directory(DirectoryKind::Cache, environment), environment);
    case DirectoryKind::AppLog: {
        // The logs directory sits inside the app's data directory and is empty whenever that is.
        Directory app = app_data_directory(environment);
        return app ? Directory(push_path(*app, "logs")) : std::nullopt;
    }
    case DirectoryKind::Desktop:
        return user_directory(environment, "XDG_DESKTOP_DIR");
    case DirectoryKind::Executable:
        return xdg_directory(environment, "XDG_BIN_HOME", ".local/bin");
    case DirectoryKind::Font: {
        Directory data = data_directory(environment);
        return data ? Directory(push_path(*data, "fonts")) : std::nullopt;
    }
    case DirectoryKind::Home:
        return environment.home;
    case DirectoryKind::Runtime:
        // Takes no fallback and no home, unlike the other XDG directories: without a usable value,
        // the caller gets "unknown path".
        return context::absolute_base_value(environment.variable("XDG_RUNTIME_DIR"));
    case DirectoryKind::Template:
        return user_directory(environment, "XDG_TEMPLATES_DIR");
    }
    // Reached only by a value that is none of the enumerators, since each case returns.
    return std::nullopt;
}

} // namespace

Result<std::string> resolve_directory(DirectoryKind kind, const PathEnvironment& environment)
{
    Directory directory = find_directory(kind, environment);
    if (!directory)
        return Error("unknown path");
    return std::move(*directory);
}

// Joins `path` to a directory that is already resolved. Resource paths are rebuilt part by part,
// with a root written as _root_ and each parent step as _up_: "../a/b" becomes _up_/a/b and
// "/etc/x" becomes _root_/etc/x below the directory. Other kinds hand the path to push_path whole.
std::string append_to_directory(DirectoryKind kind, std::string directory, std::string_view path)
{
    if (kind != DirectoryKind::Resource)
        return push_path(std::move(directory), path);
    for (const PathComponent& component : path_components(path)) {
        switch (component.kind) {
        case PathComponent::Kind::Root:
            // The marker takes the place of the root so that the parts after it are still appended
            // to the directory.
            directory = push_path(std::move(directory), "_root_");
            break;
        case PathComponent::Kind::Current:
            break;
        case PathComponent::Kind::Parent:
            directory = push_path(std::move(directory), "_up_");
            break;
        case PathComponent::Kind::Name:
            directory = push_path(std::move(directory), component.text);
            break;
        }
    }
    return directory;
}

} // namespace corvane::bridge

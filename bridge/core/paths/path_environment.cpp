#include "bridge/core/paths/path_environment.hpp"

#include "context/support/base_directories.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace corvane::bridge {

namespace {

std::optional<std::string> environment_variable(std::string_view name)
{
    if (const char* value = std::getenv(std::string(name).c_str()))
        return std::string(value);
    return std::nullopt;
}

std::optional<std::string> file_text(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad())
        return std::nullopt;
    return text.str();
}

std::optional<std::string> canonical_path(const std::string& path)
{
    std::error_code error;
    std::filesystem::path canonical = std::filesystem::canonical(path, error);
    if (error)
        return std::nullopt;
    return canonical.string();
}

std::optional<std::string> executable_path()
{
    std::error_code error;
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return std::nullopt;
    return path.string();
}

std::optional<std::string> compiled_build_tree()
{
#ifdef CORVANE_BUILD_TREE
    if (auto canonical = canonical_path(CORVANE_BUILD_TREE))
        return canonical;
#endif
    return std::nullopt;
}

} // namespace

PathEnvironment PathEnvironment::current(std::optional<std::string> appimage,
    std::optional<std::string> appdir, std::string identifier, std::string product_name)
{
    PathEnvironment environment;
    environment.variable = environment_variable;
    environment.read_file = file_text;
    environment.canonical = canonical_path;
    environment.home = context::user_home_directory();
    environment.executable = executable_path();
    environment.build_tree = compiled_build_tree();
    environment.appimage = std::move(appimage);
    environment.appdir = std::move(appdir);
    environment.identifier = std::move(identifier);
    environment.product_name = std::move(product_name);
    return environment;
}

} // namespace corvane::bridge

#pragma once

#include "bridge/core/command/arg_reader.hpp"

#include <array>
#include <cstdint>
#include <string_view>

namespace corvane::bridge {

// The well-known directories of the path group, as pages send them: a number from 1 to 23.
enum class DirectoryKind : std::uint16_t {
    Audio = 1,
    Cache,
    Config,
    Data,
    LocalData,
    Document,
    Download,
    Picture,
    Public,
    Video,
    Resource,
    Temp,
    AppConfig,
    AppData,
    AppLocalData,
    AppCache,
    AppLog,
    Desktop,
    Executable,
    Font,
    Home,
    Runtime,
    Template,
};

struct DirectoryKindName {
    DirectoryKind kind;
    std::string_view name;
};

// Every kind in number order, with the name the page API uses for it.
inline constexpr std::array<DirectoryKindName, 23> k_directory_kinds = { {
    { DirectoryKind::Audio, "Audio" },
    { DirectoryKind::Cache, "Cache" },
    { DirectoryKind::Config, "Config" },
    { DirectoryKind::Data, "Data" },
    { DirectoryKind::LocalData, "LocalData" },
    { DirectoryKind::Document, "Document" },
    { DirectoryKind::Download, "Download" },
    { DirectoryKind::Picture, "Picture" },
    { DirectoryKind::Public, "Public" },
    { DirectoryKind::Video, "Video" },
    { DirectoryKind::Resource, "Resource" },
    { DirectoryKind::Temp, "Temp" },
    { DirectoryKind::AppConfig, "AppConfig" },
    { DirectoryKind::AppData, "AppData" },
    { DirectoryKind::AppLocalData, "AppLocalData" },
    { DirectoryKind::AppCache, "AppCache" },
    { DirectoryKind::AppLog, "AppLog" },
    { DirectoryKind::Desktop, "Desktop" },
    { DirectoryKind::Executable, "Executable" },
    { DirectoryKind::Font, "Font" },
    { DirectoryKind::Home, "Home" },
    { DirectoryKind::Runtime, "Runtime" },
    { DirectoryKind::Template, "Template" },
} };

constexpr bool table_in_number_order()
{
    for (std::size_t index = 0; index < k_directory_kinds.size(); ++index)
        if (static_cast<std::size_t>(k_directory_kinds[index].kind) != index + 1)
            return false;
    return true;
}
static_assert(table_in_number_order());

// A directory number: "invalid value: 0, expected one of: 1, 2, …, 23" outside the table.
template <> struct ArgReader<DirectoryKind> {
    static Result<DirectoryKind> read(const nlohmann::json& value);
};

} // namespace corvane::bridge

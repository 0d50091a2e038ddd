#pragma once

#include "context/config/front_end.hpp"
#include "context/config/window_spec.hpp"

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace corvane::context {

// A content security policy: one policy text, or directive name -> source expressions.
using CspDirectives = std::map<std::string, std::vector<std::string>>;
using ContentSecurityPolicy = std::variant<std::string, CspDirectives>;

// How the page bridge is laid out in the page; this shell knows one pattern.
enum class BridgePattern { Brownfield };

struct SecuritySettings {
    // Absent: local-scheme responses carry no policy header and HTML is served as stored.
    std::optional<ContentSecurityPolicy> content_security_policy;
    // true: never add hashes or nonces to the policy; a list: leave those directives alone.
    std::variant<bool, std::vector<std::string>> csp_modification_disabled = false;
    // Adds "Object.freeze(Object.prototype)" to the scripts of every page.
    bool freeze_prototype = false;
    BridgePattern bridge_pattern = BridgePattern::Brownfield;

    friend bool operator==(const SecuritySettings&, const SecuritySettings&) = default;
};

struct AppSettings {
    std::vector<WindowSpec> windows; // created in this order
    SecuritySettings security;
    // Whether the GTK application registers the identifier as its id (and so runs single-instance).
    bool use_identifier_as_app_id = false;

    friend bool operator==(const AppSettings&, const AppSettings&) = default;
};

// Every package format the packaging tools know.
struct AllTargets {
    friend bool operator==(const AllTargets&, const AllTargets&) = default;
};

// How the program is packaged for installation; the running shell does not read it.
struct PackagingSettings {
    bool active = false;
    std::variant<AllTargets, std::vector<std::string>> targets = AllTargets {};
    std::vector<std::filesystem::path> icons; // relative to the packaging sources

    friend bool operator==(const PackagingSettings&, const PackagingSettings&) = default;
};

struct ShellConfig {
    std::string product_name;
    std::string version; // semantic version text
    std::string identifier; // reverse-domain; also names the per-user data directory
    AppSettings app_settings;
    FrontEnd front_end;
    // Command-group name -> that group's settings, handed to the group when it is registered.
    std::map<std::string, nlohmann::json, std::less<>> plugin_settings;
    PackagingSettings packaging;

    // The settings of one command group, or JSON null when the map has none.
    [[nodiscard]] nlohmann::json plugin_settings_for(std::string_view group) const;

    friend bool operator==(const ShellConfig&, const ShellConfig&) = default;
};

} // namespace corvane::context

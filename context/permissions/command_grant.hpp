#pragma once

#include "context/permissions/label_pattern.hpp"
#include "context/permissions/origin_kind.hpp"
#include "context/permissions/request_origin.hpp"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace corvane::context {

// One resolved grant of one command key: which pages (origin) in which windows or web views.
struct CommandGrant {
    OriginKind origin = OriginKind::local();
    std::vector<LabelPattern> windows;
    std::vector<LabelPattern> web_views;
    std::optional<std::uint64_t> scope_id;

    // Local grants match local requests; Remote grants match remote requests whose address fits.
    [[nodiscard]] bool matches_origin(const RequestOrigin& request) const;
    // Web view patterns are tried first, then window patterns; either list may be empty.
    [[nodiscard]] bool matches_labels(std::string_view window, std::string_view webview) const;

    friend bool operator==(const CommandGrant&, const CommandGrant&) = default;
};

using GrantList = std::vector<CommandGrant>;

} // namespace corvane::context

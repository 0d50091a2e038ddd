#pragma once

#include "context/permissions/url_pattern.hpp"

#include <optional>
#include <string>
#include <utility>

namespace corvane::context {

// The kind of page a grant applies to: the shell's own pages (Local), or pages elsewhere whose
// address matches a pattern (Remote).
class OriginKind {
public:
    static OriginKind local() { return OriginKind(std::nullopt); }
    static OriginKind remote(UrlPattern pattern) { return OriginKind(std::move(pattern)); }

    [[nodiscard]] bool is_local() const { return !m_pattern.has_value(); }
    // The address pattern of a Remote grant; null for Local.
    [[nodiscard]] const UrlPattern* remote_pattern() const { return m_pattern ? &*m_pattern : nullptr; }

    friend bool operator==(const OriginKind&, const OriginKind&) = default;

private:
    explicit OriginKind(std::optional<UrlPattern> pattern)
        : m_pattern(std::move(pattern))
    {
    }

    std::optional<UrlPattern> m_pattern;
};

} // namespace corvane::context

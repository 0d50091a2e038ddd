#include "context/permissions/url_pattern.hpp"

namespace corvane::context {

class UrlPattern::Component {};

UrlPattern::UrlPattern(std::string text, std::array<std::shared_ptr<const Component>, component_count> components)
    : m_text(std::move(text))
    , m_components(std::move(components))
{
}

Result<UrlPattern> UrlPattern::parse(std::string_view text)
{
    return Error("unsupported URL pattern `" + std::string(text) + "`");
}

bool UrlPattern::matches(std::string_view) const
{
    return false;
}

}  // namespace corvane::context

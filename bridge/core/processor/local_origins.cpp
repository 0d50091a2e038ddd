#include "bridge/core/processor/local_origins.hpp"

#include <algorithm>

namespace corvane::bridge {

namespace {

constexpr std::string_view k_asset_root = "app://localhost";

} // namespace

LocalOrigins::LocalOrigins(const context::FrontEnd& front_end, std::vector<std::string> application_schemes)
    : m_asset_root(*context::parse_url(k_asset_root))
    , m_base(
          std::holds_alternative<context::Url>(front_end) ? std::get<context::Url>(front_end) : m_asset_root)
    , m_application_schemes(std::move(application_schemes))
{
}

context::RequestOrigin LocalOrigins::classify(std::string_view page_url) const
{
    // A page sends every command from the same address: its parse is remembered.
    auto url = context::parse_url_remembered(page_url);
    if (!url)
        return context::RequestOrigin::remote(std::string(page_url));
    const bool local = (url->scheme == m_asset_root.scheme && url->host == m_asset_root.host)
        || (url->scheme == m_base.scheme && url->host == m_base.host
            && url->effective_port() == m_base.effective_port())
        || std::ranges::find(m_application_schemes, url->scheme) != m_application_schemes.end();
    return local ? context::RequestOrigin::local() : context::RequestOrigin::remote(std::move(url->text));
}

} // namespace corvane::bridge

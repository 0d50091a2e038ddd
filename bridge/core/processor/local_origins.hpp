#pragma once

#include "context/config/front_end.hpp"
#include "context/permissions/request_origin.hpp"
#include "context/support/url.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace corvane::bridge {

// What makes a page one of the shell's own: the local asset root app://localhost, the base
// address (the configured front-end address, or the asset root when the front end is not served
// from an address) and the URI schemes the application registers itself.
class LocalOrigins {
public:
    LocalOrigins(const context::FrontEnd& front_end, std::vector<std::string> application_schemes);

    // Local when the address has the asset root's scheme and host, the base address's scheme,
    // host and port, or an application scheme; otherwise remote, carrying the address.
    context::RequestOrigin classify(std::string_view page_url) const;

private:
    context::Url m_asset_root;
    context::Url m_base;
    std::vector<std::string> m_application_schemes;
};

} // namespace corvane::bridge

#pragma once

#include "context/config/semver.hpp"

#include <string>

namespace corvane::context {

// What the shell reports about itself to pages (the app command group), derived from the
// configuration and the package description when the context is built.
struct AppIdentity {
    std::string product_name;
    SemVer version;
    std::string authors;
    std::string description;
    std::string package_name;

    friend bool operator==(const AppIdentity&, const AppIdentity&) = default;
};

} // namespace corvane::context

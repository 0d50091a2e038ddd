/*
 * Gathers compile-time constants into local records and moves them into a single ShellContext at
 * the end. The store address, the version and the authority can each fail, and the first failure
 * returns its error, so a caller never receives a half-filled context.
 */
#include "context/config/build_context.hpp"

#include "context/config/product.hpp"
#include "context/permissions/compiled_permissions.hpp"

#ifndef CORVANE_STORE_URL
#error "CORVANE_STORE_URL must name the store web application's address"
#endif

namespace corvane::context {

namespace {

PackagingSettings packaging_settings()
{
    PackagingSettings packaging;
    packaging.active = true;
    packaging.targets = AllTargets {};
    packaging.icons = {
        "icons/32x32.png",
        "icons/128x128.png",
        "icons/128x128@2x.png",
        "icons/icon.icns",
        "icons/icon.ico",
    };
    return packaging;
}

} // namespace

Result<ShellContext> build_context()
{
    std::vector<WindowSpec> windows { main_window_spec() };
    PackagingSettings packaging = packaging_settings();

    auto store = parse_url(CORVANE_STORE_URL);
    if (!store)
        return store.error().context("the compiled store address is invalid: ");

    AppSettings app_settings;
    app_settings.windows = std::move(windows);
    app_settings.security = SecuritySettings {};
    // One instance per desktop session: a second launch presents the running window.
    app_settings.use_identifier_as_app_id = true;

    ShellConfig config;
    config.product_name = std::string(product::name);
    config.version = std::string(product::version);
    config.identifier = std::string(product::identifier);
    config.app_settings = std::move(app_settings);
    // The early return above guarantees a value here; `store` is moved from and must not be read
    // again.
    config.front_end = std::move(store).value();
    config.packaging = std::move(packaging);

    AppIdentity identity;
    identity.product_name = config.product_name;
    // Parses the same text that `config` keeps, so both versions agree: "1.4.2" becomes major 1,
    // minor 4, patch 2.
    identity.version = CORVANE_TRY(parse_semver(config.version));
    identity.authors = std::string(product::authors);
    identity.description = std::string(product::description);
    identity.package_name = std::string(product::package_name);

    CommandAuthority authority = CORVANE_TRY(build_compiled_authority());

    // Designated initialisers must follow ShellContext's member order. Copying the icon copies
    // only its span and size, while the pixels stay in constant data.
    return ShellContext {
        .config = std::move(config),
        .identity = std::move(identity),
        .default_window_icon = default_window_icon(),
        .authority = std::move(authority),
        .assets = AssetTable::production(),
    };
}

} // namespace corvane::context

/*
 * Answers where the tests find their binaries, directories, store addresses and display server.
 * Most answers are constants fixed when the tests are compiled; a few come from environment
 * variables, read again on each call. The ports are derived from the compiled addresses, which are
 * parsed once and kept.
 */
#include "tests/support/test_environment.hpp"

#include "context/support/url.hpp"

#include <glib.h>

#include <cstdlib>

namespace corvane::testing {

namespace {

// The addresses are checked at configure time, so a parse failure here is a broken build.
context::Url parsed_address(const char* address)
{
    auto parsed = context::parse_url(address);
    // g_error() aborts the process, so value() below is reached only with a parsed address.
    if (!parsed)
        g_error("the compiled store address %s does not parse: %s", address, parsed.error().message.c_str());
    return std::move(parsed).value();
}

const context::Url& parsed_store_url()
{
    static const context::Url url = parsed_address(CORVANE_STORE_URL);
    return url;
}

} // namespace

std::string store_url()
{
    return CORVANE_STORE_URL;
}

std::string other_origin_url()
{
    return "http://127.0.0.2:" + std::to_string(store_port()) + "/";
}

std::uint16_t store_port()
{
    // The fallback is the default port of plain http, used when the address yields none.
    return parsed_store_url().effective_port().value_or(80);
}

std::string https_store_url()
{
    return CORVANE_HTTPS_STORE_URL;
}

std::uint16_t https_store_port()
{
    static const std::uint16_t port = parsed_address(CORVANE_HTTPS_STORE_URL).effective_port().value_or(443);
    return port;
}

std::string https_shell_binary()
{
    return CORVANE_HTTPS_SHELL_BINARY;
}

std::string test_authority_script()
{
    return CORVANE_TEST_AUTHORITY_SCRIPT;
}

std::filesystem::path test_authority_directory()
{
    const char* directory = g_getenv("CORVANE_TEST_AUTHORITY");
    // An unset variable gives an empty path, which issue_store_certificate() reports as a missing
    // authority.
    return directory ? std::filesystem::path(directory) : std::filesystem::path();
}

std::string shell_binary()
{
    // A variable that is set but empty counts as unset and leaves the compiled path in force.
    if (const char* chosen = std::getenv("CORVANE_TEST_SHELL_BINARY"); chosen && *chosen)
        return chosen;
    return CORVANE_SHELL_BINARY;
}

std::string failing_random_source_binary()
{
    return CORVANE_FAILING_RANDOM_BINARY;
}

std::string bare_webview_binary()
{
    return CORVANE_BARE_WEBVIEW_BINARY;
}

std::string webdriver_binary()
{
    return CORVANE_WEBDRIVER_BINARY;
}

std::filesystem::path store_directory()
{
    return CORVANE_TEST_STORE_DIR;
}

std::filesystem::path demo_store_directory()
{
    return source_directory() / "examples" / "demo-store";
}

std::filesystem::path source_directory()
{
    return CORVANE_SOURCE_DIR;
}

std::filesystem::path deb_file()
{
    return CORVANE_DEB_FILE;
}

DisplayServer display_server()
{
    const char* name = g_getenv("CORVANE_DISPLAY_SERVER");
    // Only the exact text "wayland" selects Wayland; an unset variable or another spelling, such
    // as "Wayland", means X11.
    return name && std::string_view(name) == "wayland" ? DisplayServer::Wayland : DisplayServer::X11;
}

} // namespace corvane::testing

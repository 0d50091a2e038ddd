#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace corvane::testing {

// The store address the shell under test was built with (a loopback http address).
std::string store_url();
// The same store on a second loopback address (127.0.0.2, same port): another origin, same server.
std::string other_origin_url();
// The port of store_url(); the test store listens there.
std::uint16_t store_port();
// The https store address of the shell built for the https tests (https_shell_binary()): localhost
// at the default port.
std::string https_store_url();
// The port of https_store_url() (443); the https test store listens there, on 127.0.0.1 and ::1.
std::uint16_t https_store_port();
// The shell built against https_store_url(), with the same libraries as shell_binary().
std::string https_shell_binary();
// tests/support/launchers/test_authority.sh, which issues the https store's certificates.
std::string test_authority_script();
// The private directory of this session's certificate authority (isolated_session.sh exports it);
// empty outside a test session.
std::filesystem::path test_authority_directory();
// Absolute path of the corvane-ecommerce binary under test: the built one, unless
// CORVANE_TEST_SHELL_BINARY names another (for running the suite against an installed shell).
std::string shell_binary();
// tests/support/launchers/failing_random_source: runs a program whose getrandom(2) fails.
std::string failing_random_source_binary();
// tests/support/launchers/bare_webview: one window, one web view, nothing of the shell's.
std::string bare_webview_binary();
// WebKitGTK's WebDriver (Debian package webkit2gtk-driver).
std::string webdriver_binary();
// tests/gui/store: the pages the test store serves.
std::filesystem::path store_directory();
// examples/demo-store: the demo storefront of scripts/run.sh.
std::filesystem::path demo_store_directory();
// The root of the source tree.
std::filesystem::path source_directory();
// The .deb that the packaging tests build from this build tree.
std::filesystem::path deb_file();

// The display server of this test's session (isolated_session.sh sets CORVANE_DISPLAY_SERVER):
// Xvfb by default, weston's headless back-end for the Wayland pass.
enum class DisplayServer { X11, Wayland };
DisplayServer display_server();

} // namespace corvane::testing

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

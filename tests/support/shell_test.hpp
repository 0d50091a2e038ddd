#pragma once

#include "tests/support/shell_process.hpp"
#include "tests/support/temporary_directory.hpp"
#include "tests/support/test_store.hpp"
#include "tests/support/x11_display.hpp"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace corvane::testing {

// What the page area of a shell's window shows, in screenshots: the test store's pages
// (tests/gui/store/store.css) and the shell's own pages (their paper colour, #faf7f2).
inline constexpr Rgb k_store_background { 18, 120, 90 };
inline constexpr Rgb k_shell_page_background { 250, 247, 242 };

// Base fixture of the whole-program tests: a running test store, a fresh HOME, shells started
// against them and the X display to look at their windows. Every shell still running at the end of
// the test is ended (with its helper processes) before the store goes away.
class ShellTest : public ::testing::Test {
protected:
    struct RunningShell {
        ShellProcess* process = nullptr; // owned by the fixture
        XWindowId window = 0; // under Wayland: 0 (X11-only tests read it)
        Report page; // the store root's "load" report
    };

    void SetUp() override;
    void TearDown() override;

    TestStore& store() { return *m_store; }
    // Takes the store down (its port refuses connections; store() must not be used meanwhile) and
    // brings a fresh one up on the same address: over https with `https` (the https test shell's
    // store, https_store_url()), plain http on the compiled address without.
    void stop_store() { m_store.reset(); }
    void start_store(std::optional<StoreCertificate> https = std::nullopt);
    [[nodiscard]] const std::filesystem::path& home() const { return m_home->path(); }
    // Opened on first use; the test fails if there is no display.
    X11Display* display();

    // Starts the shell; `launch.home` defaults to home(). Null (and a failed test) if it cannot start.
    ShellProcess* launch(ShellLaunch launch = {});
    // Starts the shell with the store root sending it on to `page` (a path of the store or a full
    // address of the other origin). Null (and a failed test) if it cannot start.
    ShellProcess* launch_at(std::string page, ShellLaunch launch = {});
    // The next report of `kind` a page sends; empty (and a failed test, showing what `shell` wrote)
    // when none comes.
    std::optional<Report> report_from(const ShellProcess& shell, std::string_view kind);
    // Starts the shell and waits for its window (under X11) and for the store root to report
    // loading in it. Empty (and a failed test) when any of that does not happen.
    std::optional<RunningShell> start_showing_store(ShellLaunch launch = {});
    // The same with the store root sending the shell on to `page` (a path of the store, with or
    // without a query), whose load report is awaited.
    std::optional<RunningShell> start_showing(std::string_view page, ShellLaunch launch = {});
    // The shell's mapped window, waited for; empty (and a failed test) when none appears.
    std::optional<XWindowId> window_of(const ShellProcess& shell);
    // Waits for the shell's first "load" report of `path` (the store root by default).
    std::optional<Report> wait_for_page(std::string_view path = "/");
    // Waits for the page area of `window` to show `colour` near its lower left corner, where
    // neither the store's pages nor the shell's own have anything but their background. X11 only.
    void expect_page_colour(XWindowId window, Rgb colour);
    // Closes the shell's window as a window manager would and waits for the process to end.
    std::optional<ProcessExit> close_and_wait(ShellProcess& shell);

private:
    std::optional<RunningShell> showing(ShellProcess* shell, std::string_view path);

    std::unique_ptr<TestStore> m_store;
    std::optional<TemporaryDirectory> m_home;
    std::unique_ptr<X11Display> m_display;
    std::vector<std::unique_ptr<ShellProcess>> m_shells;
};

// The compiled default window icon as a window carries it in _NET_WM_ICON (X11Display::icon).
std::vector<std::uint32_t> default_icon_cardinals();

// The tail of what a process wrote, for assertion messages.
std::string output_of(const ChildProcess& process);

} // namespace corvane::testing

/*
 * Carries a whole-program test from its store and HOME through launched shells to their windows
 * and page reports. SetUp() brings up the store before a test can launch a shell, and the launch
 * helpers put each started process in m_shells, which TearDown() ends and checks for sanitizer
 * reports. The start_showing variants chain launching, finding the window and awaiting the page's
 * load report. Helpers record the test failure where it happens and return null or empty, so
 * callers only need to stop.
 */
#include "tests/support/shell_test.hpp"

#include "context/assets/window_icon.hpp"
#include "tests/support/sanitizer_report.hpp"
#include "tests/support/test_environment.hpp"
#include "tests/support/wait.hpp"

namespace corvane::testing {

namespace {

constexpr std::size_t k_output_tail = 4000;

std::string tail(std::string text)
{
    // Keeps the end of the text, where a failing process's last messages are: 4001 characters
    // become "..." and the last 4000.
    if (text.size() > k_output_tail)
        text = "..." + text.substr(text.size() - k_output_tail);
    return text;
}

} // namespace

std::vector<std::uint32_t> default_icon_cardinals()
{
    const context::WindowIcon& icon = context::default_window_icon();
    std::vector<std::uint32_t> cardinals { icon.width, icon.height };
    for (std::size_t pixel = 0; pixel < std::size_t { icon.width } * icon.height; ++pixel) {
        const std::uint8_t* rgba = icon.pixels.data() + pixel * 4;
        // Packs the RGBA bytes into one ARGB number, alpha in the top byte: opaque red, bytes 255
        // 0 0 255, becomes 0xFFFF0000.
        cardinals.push_back((std::uint32_t { rgba[3] } << 24) | (std::uint32_t { rgba[0] } << 16)
            | (std::uint32_t { rgba[1] } << 8) | rgba[2]);
    }
    return cardinals;
}

std::string output_of(const ChildProcess& process)
{
    return "\n--- stdout ---\n" + tail(process.stdout_text()) + "\n--- stderr ---\n"
        + tail(process.stderr_text());
}

void ShellTest::SetUp()
{
    // A failed ASSERT inside start_store() returns only from that function; the wrapper makes
    // SetUp() stop as well.
    ASSERT_NO_FATAL_FAILURE(start_store());
    auto home_directory = TemporaryDirectory::create("corvane-home");
    ASSERT_TRUE(home_directory.has_value()) << home_directory.error().message;
    m_home.emplace(std::move(home_directory).value());
}

void ShellTest::start_store(std::optional<StoreCertificate> https)
{
    auto store = TestStore::start(std::move(https));
    ASSERT_TRUE(store.has_value()) << store.error().message;
    m_store = std::move(store).value();
}

void ShellTest::TearDown()
{
    // The shells are ended while the store and display still exist, and checked before clear()
    // destroys the objects holding their output. After a SetUp() that failed early the list is
    // empty and the resets do nothing.
    for (auto& shell : m_shells)
        end_expecting_no_sanitizer_report(*shell);
    m_shells.clear();
    m_display.reset();
    m_store.reset();
}

X11Display* ShellTest::display()
{
    // A failed opening is not remembered: m_display stays null, so the next call tries again and
    // records another failure.
    if (!m_display) {
        auto opened = X11Display::open();
        if (!opened) {
            ADD_FAILURE() << opened.error().message;
            return nullptr;
        }
        m_display = std::move(opened).value();
    }
    return m_display.get();
}

ShellProcess* ShellTest::launch(ShellLaunch launch)
{
    if (launch.home.empty())
        launch.home = home();
    auto shell = start_shell(launch);
    if (!shell) {
        ADD_FAILURE() << shell.error().message;
        return nullptr;
    }
    // The vector holds owning pointers, so the raw pointer returned here stays valid when later
    // launches make the vector grow; it ends with the clear() in TearDown().
    m_shells.push_back(std::move(shell).value());
    return m_shells.back().get();
}

ShellProcess* ShellTest::launch_at(std::string page, ShellLaunch launch_options)
{
    // The redirect must be in place before the shell starts, or its first request for the root
    // could be answered with the ordinary page.
    store().add_handler(
        "/", [page = std::move(page)](const StoreRequest&) { return StoreResponse::redirect(page); });
    return launch(std::move(launch_options));
}

std::optional<Report> ShellTest::report_from(const ShellProcess& shell, std::string_view kind)
{
    auto report = store().wait_for_report(kind);
    if (!report)
        ADD_FAILURE() << "no " << kind << " report" << output_of(shell);
    return report;
}

std::optional<ShellTest::RunningShell> ShellTest::start_showing_store(ShellLaunch launch_options)
{
    return showing(launch(std::move(launch_options)), "/");
}

std::optional<ShellTest::RunningShell> ShellTest::start_showing(
    std::string_view page, ShellLaunch launch_options)
{
    // The report is awaited by path alone: "/cart?item=2" is launched in full but awaited as
    // "/cart". Without a query find() gives npos and substr() keeps the whole page.
    return showing(launch_at(std::string(page), std::move(launch_options)), page.substr(0, page.find('?')));
}

std::optional<ShellTest::RunningShell> ShellTest::showing(ShellProcess* shell, std::string_view path)
{
    // launch() has already recorded why there is no process, so no second failure is added.
    if (!shell)
        return std::nullopt;
    // Under Wayland no client sees another's windows: the page's report is the sign.
    XWindowId window = 0;
    if (display_server() == DisplayServer::X11) {
        auto found = window_of(*shell);
        if (!found)
            return std::nullopt;
        window = *found;
    }
    auto page = wait_for_page(path);
    if (!page) {
        // wait_for_page() has recorded the missing report but has no process at hand; this adds
        // what the shell wrote.
        ADD_FAILURE() << output_of(*shell);
        return std::nullopt;
    }
    return RunningShell { shell, window, std::move(*page) };
}

std::optional<XWindowId> ShellTest::window_of(const ShellProcess& shell)
{
    X11Display* x11 = display();
    if (!x11)
        return std::nullopt;
    auto window = x11->wait_for_window(shell.pid(), k_wait_bound);
    if (!window)
        ADD_FAILURE() << "the shell (pid " << shell.pid() << ") showed no window" << output_of(shell);
    return window;
}

std::optional<Report> ShellTest::wait_for_page(std::string_view path)
{
    auto report = store().wait_for_report("load", path);
    if (!report)
        ADD_FAILURE() << "no page reported loading " << path;
    return report;
}

void ShellTest::expect_page_colour(XWindowId window, Rgb colour)
{
    X11Display* x11 = display();
    ASSERT_NE(x11, nullptr);
    Rgb seen;
    // The lambda is tried until it returns true or the time bound passes, since painting may lag
    // behind the load report. A missing or empty screenshot counts as not yet. seen lives outside
    // the lambda so that the failure message can show the last colour read.
    ASSERT_TRUE(wait_until(
        [&] {
            auto shot = x11->screenshot(window);
            if (!shot || shot->width == 0)
                return false;
            // Ten pixels in from the left and ten up from the bottom: for a height of 600 that is
            // the point (10, 590).
            seen = shot->pixel(10, shot->height - 10);
            return seen == colour;
        },
        k_wait_bound))
        << "the window shows rgb(" << int(seen.red) << ", " << int(seen.green) << ", " << int(seen.blue)
        << "), not rgb(" << int(colour.red) << ", " << int(colour.green) << ", " << int(colour.blue) << ")";
}

std::optional<ProcessExit> ShellTest::close_and_wait(ShellProcess& shell)
{
    auto window = window_of(shell);
    if (!window)
        return std::nullopt;
    // display() cannot be null here, because window_of() gives a window only after the display has
    // opened.
    if (!display()->request_close(*window)) {
        ADD_FAILURE() << "the window does not take WM_DELETE_WINDOW";
        return std::nullopt;
    }
    auto ended = shell.wait_for_exit(k_wait_bound);
    if (!ended)
        ADD_FAILURE() << "the shell kept running after its window was closed" << output_of(shell);
    return ended;
}

} // namespace corvane::testing

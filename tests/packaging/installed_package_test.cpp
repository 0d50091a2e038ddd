// The .deb built from this build tree (so with the loopback test store compiled in), unpacked into a
// scratch root as dpkg would install it: its control fields carry the compiled identity and the
// dependencies computed from the binary, its files are where desktops look for them, and the
// installed program starts from its installed path and shows the store in a window with its icon.
#include "context/config/product.hpp"
#include "context/support/glib_ptr.hpp"
#include "tests/support/http_client.hpp"
#include "tests/support/shell_test.hpp"
#include "tests/support/test_environment.hpp"

#include <gio/gio.h>
#include <glib.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace corvane::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace product = context::product;

// Runs a tool to its end: its standard output, or an error with what it wrote to standard error.
Result<std::string> run_tool(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    gchar* out = nullptr;
    gchar* err = nullptr;
    gint status = 0;
    GError* error = nullptr;
    const gboolean ran = g_spawn_sync(
        nullptr, argv.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, &out, &err, &status, &error);
    std::string output = out ? out : "";
    std::string diagnostics = err ? err : "";
    g_free(out);
    g_free(err);
    if (!ran) {
        std::string message = error ? error->message : "cannot run";
        g_clear_error(&error);
        return Error(arguments.front() + ": " + message);
    }
    if (!g_spawn_check_wait_status(status, nullptr))
        return Error(arguments.front() + " failed: " + diagnostics);
    return output;
}

std::string file_text(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// Width and height from a PNG file's IHDR chunk; empty when the file is no PNG.
std::optional<std::pair<unsigned, unsigned>> png_size(const std::filesystem::path& file)
{
    const std::string bytes = file_text(file);
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0
        || bytes.compare(12, 4, "IHDR") != 0)
        return std::nullopt;
    auto big_endian = [&](std::size_t at) {
        unsigned value = 0;
        for (std::size_t index = at; index < at + 4; ++index)
            value = (value << 8) | static_cast<unsigned char>(bytes[index]);
        return value;
    };
    return std::pair { big_endian(16), big_endian(20) };
}

const std::string k_identifier { product::identifier };

class InstalledPackageTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        auto root = TemporaryDirectory::create("corvane-root");
        ASSERT_TRUE(root.has_value()) << root.error().message;
        m_root.emplace(std::move(root).value());
        auto unpacked = run_tool({ "dpkg-deb", "-x", deb_file().string(), m_root->path().string() });
        ASSERT_TRUE(unpacked.has_value()) << unpacked.error().message;
    }

    [[nodiscard]] std::filesystem::path installed(const std::string& relative) const
    {
        return m_root->path() / relative;
    }

    // A key of the installed desktop entry's [Desktop Entry] group, or "" when it is missing.
    [[nodiscard]] std::string desktop_entry(const char* key) const
    {
        const std::filesystem::path entry = installed("usr/share/applications/" + k_identifier + ".desktop");
        GKeyFile* file = g_key_file_new();
        std::string value;
        if (g_key_file_load_from_file(file, entry.c_str(), G_KEY_FILE_NONE, nullptr)) {
            gchar* raw = g_key_file_get_string(file, G_KEY_FILE_DESKTOP_GROUP, key, nullptr);
            value = raw ? raw : "";
            g_free(raw);
        }
        g_key_file_free(file);
        return value;
    }

private:
    std::optional<TemporaryDirectory> m_root;
};

TEST_F(InstalledPackageTest, ControlFieldsCarryTheIdentityAndTheComputedDependencies)
{
    auto field = [](const char* name) {
        auto value = run_tool({ "dpkg-deb", "--field", deb_file().string(), name });
        EXPECT_TRUE(value.has_value()) << value.error().message;
        return value ? std::string(value.value()) : std::string();
    };
    EXPECT_EQ(field("Package"), std::string(product::package_name) + "\n");
    EXPECT_EQ(field("Version"), std::string(product::version) + "\n");
    EXPECT_THAT(field("Maintainer"), StartsWith(std::string(product::authors) + " <"));
    EXPECT_THAT(field("Description"), StartsWith(std::string(product::description) + "\n "));
    // dpkg-shlibdeps's versioned dependencies on the libraries the binary links.
    const std::string depends = field("Depends");
    for (const char* library : { "libc6 (>= ", "libglib2.0-0 (>= ", "libgtk-3-0 (>= ", "libsoup-3.0-0 (>= ",
             "libwebkit2gtk-4.1-0 (>= ", "libbrotli1 (>= " })
        EXPECT_THAT(depends, HasSubstr(library));
}

// The web content sandbox needs bubblewrap and xdg-dbus-proxy; the package gets them through
// WebKitGTK's own dependencies rather than naming them itself.
TEST_F(InstalledPackageTest, WebKitGtkBringsTheSandboxHelpers)
{
    auto webkit_depends
        = run_tool({ "dpkg-query", "--show", "--showformat=${Depends}", "libwebkit2gtk-4.1-0" });
    ASSERT_TRUE(webkit_depends.has_value()) << webkit_depends.error().message;
    for (const char* helper : { "bubblewrap", "xdg-dbus-proxy" })
        EXPECT_THAT(std::string(webkit_depends.value()), HasSubstr(helper));
}

TEST_F(InstalledPackageTest, DesktopEntryStartsTheInstalledProgramWithTheInstalledIcon)
{
    EXPECT_EQ(desktop_entry("Type"), "Application");
    EXPECT_EQ(desktop_entry("Name"), product::name);
    const std::string exec = desktop_entry("Exec");
    ASSERT_FALSE(exec.empty());
    // The program is started by name from PATH, and takes no arguments from the launcher.
    EXPECT_EQ(exec.find_first_of(" %/"), std::string::npos) << exec;
    EXPECT_TRUE(std::filesystem::is_regular_file(installed("usr/bin/" + exec))) << exec;
    EXPECT_EQ(desktop_entry("Icon"), k_identifier);
    EXPECT_THAT(desktop_entry("Categories"), HasSubstr("Network;"));

    struct IconCase {
        const char* directory;
        const char* extension;
        unsigned pixels; // 0: scalable
    };
    constexpr std::array k_icons { IconCase { "32x32", ".png", 32 }, IconCase { "128x128", ".png", 128 },
        IconCase { "128x128@2", ".png", 256 }, IconCase { "scalable", ".svg", 0 } };
    for (const IconCase& icon : k_icons) {
        SCOPED_TRACE(icon.directory);
        const std::filesystem::path file = installed(std::string("usr/share/icons/hicolor/") + icon.directory
            + "/apps/" + k_identifier + icon.extension);
        ASSERT_TRUE(std::filesystem::is_regular_file(file)) << file;
        if (icon.pixels == 0) {
            EXPECT_THAT(file_text(file), HasSubstr("<svg"));
        } else {
            EXPECT_EQ(png_size(file), std::pair(icon.pixels, icon.pixels));
        }
    }
}

TEST_F(InstalledPackageTest, MetainfoDescribesTheReleaseAndLaunchesTheDesktopEntry)
{
    const std::string metainfo = file_text(installed("usr/share/metainfo/" + k_identifier + ".metainfo.xml"));
    ASSERT_FALSE(metainfo.empty());
    for (const std::string& expected : {
             "<id>" + k_identifier + "</id>",
             "<name>" + std::string(product::name) + "</name>",
             "<developer_name>" + std::string(product::authors) + "</developer_name>",
             "<launchable type=\"desktop-id\">" + k_identifier + ".desktop</launchable>",
             "<release version=\"" + std::string(product::version) + "\"",
             std::string("<screenshot type=\"default\">"),
         })
        EXPECT_THAT(metainfo, HasSubstr(expected));
    EXPECT_EQ(metainfo.find('@'), std::string::npos) << "an unsubstituted placeholder is left";
}

TEST_F(InstalledPackageTest, PageApiDeclarationsAreInstalledForStoreTeams)
{
    // The file store teams point their editors at, as the repository has it.
    const std::filesystem::path declarations
        = installed("usr/share/" + std::string(product::package_name) + "/corvane-shell.d.ts");
    ASSERT_TRUE(std::filesystem::is_regular_file(declarations)) << declarations;
    const std::string installed_text = file_text(declarations);
    EXPECT_THAT(installed_text, HasSubstr("interface Commands {"));
    EXPECT_EQ(installed_text, file_text(source_directory() / "docs" / "corvane-shell.d.ts"));
}

TEST_F(InstalledPackageTest, InstalledProgramStartsFromItsPathAndShowsTheStore)
{
    const std::filesystem::path binary = installed("usr/bin/corvane-ecommerce");
    ASSERT_TRUE(std::filesystem::is_regular_file(binary));
    EXPECT_NE(std::filesystem::status(binary).permissions() & std::filesystem::perms::others_exec,
        std::filesystem::perms::none);

    auto shell = start_showing_store({ .binary = binary });
    ASSERT_TRUE(shell.has_value());
    EXPECT_EQ(std::filesystem::read_symlink("/proc/" + std::to_string(shell->process->pid()) + "/exe"),
        std::filesystem::canonical(binary));
    EXPECT_EQ(report_text(shell->page, "href"), store_url());
    EXPECT_EQ(report_text(shell->page, "title"), "Corvane Test Store");

    ASSERT_NE(display(), nullptr);
    EXPECT_EQ(display()->title(shell->window), product::name);
    EXPECT_TRUE(display()->icon(shell->window) == default_icon_cardinals())
        << "the window does not show the compiled icon";
    // Desktops match the window to the installed entry by its class or by its application id, the
    // entry's name.
    auto window_class = display()->window_class(shell->window);
    ASSERT_TRUE(window_class.has_value());
    EXPECT_EQ(window_class->class_name, desktop_entry("StartupWMClass"));
    EXPECT_EQ(display()->application_id(shell->window), k_identifier);
    EXPECT_TRUE(
        std::filesystem::is_regular_file(installed("usr/share/applications/" + k_identifier + ".desktop")));
}

// Whether something accepts TCP connections on 127.0.0.1:`port`.
bool listened_on(std::uint16_t port)
{
    auto client = context::GObjectPtr<GSocketClient>::adopt(g_socket_client_new());
    auto connection = context::GObjectPtr<GSocketConnection>::adopt(
        g_socket_client_connect_to_host(client.get(), "127.0.0.1", port, nullptr, nullptr));
    return static_cast<bool>(connection.get());
}

// The customer's build has no inspector: WebKit's inspector servers, which its environment
// variables would start, stay closed, so no one on the machine reaches the store's pages through them.
TEST_F(InstalledPackageTest, InstalledProgramOpensNoInspectorServer)
{
    const auto http_port = free_loopback_port();
    const auto remote_port = free_loopback_port();
    ASSERT_TRUE(http_port && remote_port);
    auto shell = start_showing_store(
        { .environment = { { "WEBKIT_INSPECTOR_HTTP_SERVER", "127.0.0.1:" + std::to_string(*http_port) },
              { "WEBKIT_INSPECTOR_SERVER", "127.0.0.1:" + std::to_string(*remote_port) } },
            .binary = installed("usr/bin/corvane-ecommerce") });
    ASSERT_TRUE(shell.has_value());

    // WebKit starts them with its first web context, long before the store's page shows.
    EXPECT_FALSE(listened_on(*http_port)) << "the Web Inspector is served on port " << *http_port;
    EXPECT_FALSE(listened_on(*remote_port)) << "the remote inspector listens on port " << *remote_port;
}

} // namespace
} // namespace corvane::testing

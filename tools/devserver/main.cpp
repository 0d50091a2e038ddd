// corvane-devserver: serves one directory on a loopback port, for trying the shell against a
// local store (scripts/run.sh). Loopback only on purpose: it is a development aid, not a web server.
#include "context/support/glib_ptr.hpp"
#include "tools/static_site/static_site.hpp"

#include <glib-unix.h>
#include <libsoup/soup.h>

#include <charconv>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace {

// The defaults double as "not given": parse_options treats an empty root or port 0 as a missing
// option.
struct Options {
    std::filesystem::path root;
    guint16 port = 0;
};

constexpr std::string_view k_usage = "usage: corvane-devserver --root DIRECTORY --port PORT\n"
                                     "Serves DIRECTORY at http://127.0.0.1:PORT/ until interrupted.\n";

// Accepts only decimal digits that fill the whole text. "8080x" fails because parsing stops at the
// "x", before the end, and "65536" fits the wider unsigned but fails the range check. Zero is
// refused because Options uses it for "unset".
std::optional<guint16> parse_port(std::string_view text)
{
    unsigned value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value == 0 || value > 65535)
        return std::nullopt;
    return static_cast<guint16>(value);
}

std::optional<Options> parse_options(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        // Takes both "--port 8080" and "--port=8080". The first form advances i, so the loop does
        // not read the value as an option. A trailing "--port" with no value matches neither form
        // and ends in the usage text.
        auto value_of = [&](std::string_view name) -> std::optional<std::string_view> {
            if (argument == name && i + 1 < argc)
                return std::string_view(argv[++i]);
            if (argument.starts_with(name) && argument.size() > name.size() && argument[name.size()] == '=')
                return argument.substr(name.size() + 1);
            return std::nullopt;
        };
        if (auto root = value_of("--root")) {
            options.root = std::filesystem::path(*root);
        } else if (auto port_text = value_of("--port")) {
            auto port = parse_port(*port_text);
            if (!port)
                return std::nullopt;
            options.port = *port;
        } else {
            return std::nullopt;
        }
    }
    if (options.root.empty() || options.port == 0)
        return std::nullopt;
    return options;
}

// GLib runs this from the main loop rather than inside the signal handler, so calling into the
// loop is allowed here. Keeping the source installed means a repeated signal comes here again.
gboolean quit_on_signal(gpointer loop)
{
    g_main_loop_quit(static_cast<GMainLoop*>(loop));
    return G_SOURCE_CONTINUE;
}

} // namespace

int main(int argc, char** argv)
{
    auto options = parse_options(argc, argv);
    if (!options) {
        std::fputs(k_usage.data(), stderr);
        return 2;
    }
    std::error_code error_code;
    // The error_code overload returns false instead of throwing, so a missing path gets the same
    // message as a plain file.
    if (!std::filesystem::is_directory(options->root, error_code)) {
        std::fprintf(stderr, "corvane-devserver: %s is not a directory\n", options->root.c_str());
        return 1;
    }

    // The handler below keeps a bare pointer to this object. Declaring it before the server means
    // it is destroyed after it.
    corvane::tools::StaticSite site(std::filesystem::absolute(options->root));
    // The trailing space in the header value makes libsoup append its own name and version.
    auto server = corvane::context::GObjectPtr<SoupServer>::adopt(
        soup_server_new("server-header", "corvane-devserver ", nullptr));
    // A null path registers the handler for every request path. The lambda captures nothing, so it
    // converts to a C callback, and the site travels as user data.
    soup_server_add_handler(
        server.get(), nullptr,
        [](SoupServer*, SoupServerMessage* message, const char*, GHashTable*, gpointer data) {
            static_cast<const corvane::tools::StaticSite*>(data)->answer(message);
        },
        &site, nullptr);

    auto address = corvane::context::GObjectPtr<GSocketAddress>::adopt(
        g_inet_socket_address_new_from_string("127.0.0.1", options->port));
    GError* raw_error = nullptr;
    if (!soup_server_listen(
            server.get(), address.get(), static_cast<SoupServerListenOptions>(0), &raw_error)) {
        corvane::context::GErrorPtr error(raw_error);
        std::fprintf(
            stderr, "corvane-devserver: cannot listen on 127.0.0.1:%u: %s\n", options->port, error->message);
        return 1;
    }

    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    g_unix_signal_add(SIGINT, quit_on_signal, loop);
    g_unix_signal_add(SIGTERM, quit_on_signal, loop);
    std::printf("Serving %s at http://127.0.0.1:%u/\n", site.root().c_str(), options->port);
    // When stdout is a pipe or file it is buffered, so without the flush a script waiting for this
    // line would not see it while the loop runs.
    std::fflush(stdout);
    g_main_loop_run(loop);
    soup_server_disconnect(server.get());
    g_main_loop_unref(loop);
    return 0;
}

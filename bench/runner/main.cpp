// corvane-bench: runs the shell and the floor (the engine alone) side by side against the loopback
// benchmark page and prints, for every figure, the shell's median, the floor's median and their
// ratio. Runs under an X display (scripts/bench.sh starts Xvfb); the shell must have been built
// with the store address http://127.0.0.1:PORT/.
#include "bench/runner/bench_rounds.hpp"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string_view>

namespace {

constexpr std::string_view k_usage = "usage: corvane-bench --shell PATH --floor PATH --probe PATH --page "
                                     "DIRECTORY --port PORT [--rounds N]\n";

std::optional<unsigned> parse_number(std::string_view text)
{
    unsigned value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value == 0)
        return std::nullopt;
    return value;
}

std::optional<corvane::bench::RoundsOptions> parse_options(int argc, char** argv)
{
    corvane::bench::RoundsOptions options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view name = argv[i];
        const std::string_view value = argv[i + 1];
        // Programs start in a HOME of their own: keep their paths valid from there.
        if (name == "--shell") {
            options.shell = std::filesystem::absolute(value).string();
        } else if (name == "--floor") {
            options.floor = std::filesystem::absolute(value).string();
        } else if (name == "--probe") {
            options.probe = std::filesystem::absolute(value).string();
        } else if (name == "--page") {
            options.page_root = std::filesystem::absolute(value);
        } else if (name == "--port" || name == "--rounds") {
            auto number = parse_number(value);
            if (!number || (name == "--port" && *number > 65535))
                return std::nullopt;
            (name == "--port" ? options.port : options.rounds) = *number;
        } else {
            return std::nullopt;
        }
    }
    if (argc % 2 != 1 || options.shell.empty() || options.floor.empty() || options.probe.empty()
        || options.page_root.empty() || options.port == 0)
        return std::nullopt;
    return options;
}

} // namespace

int main(int argc, char** argv)
{
    auto options = parse_options(argc, argv);
    if (!options) {
        std::fputs(k_usage.data(), stderr);
        return 2;
    }
    const unsigned rounds = options->rounds;
    corvane::bench::BenchRounds bench(std::move(*options));
    if (!bench.run_all())
        return 1;
    std::cout
        << "\nShell against floor, " << rounds
        << " interleaved rounds (ratio = shell / floor). The floor is a bare GTK window with a\n"
           "WebKitWebView doing the shell's job safely: web content in WebKit's sandbox, the shell's\n"
           "engine settings, the same data directory, custom scheme and message handler, no shell logic.\n"
           "Start-up phases count from the process's creation.\n\n";
    bench.table().print(std::cout);
    return 0;
}

#include "context/support/glib_ptr.hpp"
#include "host/web/request_body_reader.hpp"

#include <gio/gio.h>
#include <gio/gunixinputstream.h>

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/ioctl.h>
#include <unistd.h>

namespace corvane::host {
namespace {

using Body = Result<std::vector<std::uint8_t>>;

// Starts reading `stream` and iterates the thread's main context until the reader is done.
// `before_return` says whether the answer came before read_request_body returned; `then` runs
// after it returned, before the loop.
std::optional<Body> read_all(GInputStream* stream, std::size_t limit, bool* before_return = nullptr,
    const std::function<void()>& then = {})
{
    std::optional<Body> outcome;
    read_request_body(
        stream, [&](Body body) { outcome.emplace(std::move(body)); }, limit);
    if (before_return)
        *before_return = outcome.has_value();
    if (then)
        then();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!outcome && std::chrono::steady_clock::now() < deadline)
        g_main_context_iteration(nullptr, TRUE);
    return outcome;
}

context::GObjectPtr<GInputStream> memory_stream(const std::vector<std::uint8_t>& bytes)
{
    context::GBytesPtr data(g_bytes_new(bytes.data(), bytes.size()));
    return context::GObjectPtr<GInputStream>::adopt(g_memory_input_stream_new_from_bytes(data.get()));
}

TEST(RequestBodyReader, ReadsABridgeSizedBodyWholeWithoutBlockingTheCaller)
{
    std::vector<std::uint8_t> bytes(4 * 1024 * 1024);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7);
    auto stream = memory_stream(bytes);
    bool before_return = true;
    auto outcome = read_all(stream.get(), k_request_body_limit, &before_return);
    EXPECT_FALSE(before_return) << "the body was read while the caller waited";
    ASSERT_TRUE(outcome && outcome->has_value());
    EXPECT_EQ(outcome->value(), bytes);
}

TEST(RequestBodyReader, ABodyReadyWithinOneChunkIsHandedOverAtOnce)
{
    // A page command's body: in memory, smaller than a chunk, needing no trip through the loop.
    const std::vector<std::uint8_t> bytes { '{', '"', 'a', '"', ':', '1', '}' };
    for (std::size_t size : { bytes.size(), k_request_body_chunk - 1 }) {
        std::vector<std::uint8_t> body(size, 'x');
        std::copy(bytes.begin(), bytes.end(), body.begin());
        auto stream = memory_stream(body);
        bool before_return = false;
        auto outcome = read_all(stream.get(), k_request_body_limit, &before_return);
        EXPECT_TRUE(before_return) << size << " bytes waited for the loop";
        ASSERT_TRUE(outcome && outcome->has_value());
        EXPECT_EQ(outcome->value(), body);
    }
}

TEST(RequestBodyReader, TheThreadsOtherWorkRunsBetweenTwoChunks)
{
    // A memory stream has every chunk ready at once, as WebKit's body stream does.
    const std::size_t size = 4 * 1024 * 1024;
    auto stream = memory_stream(std::vector<std::uint8_t>(size, 1));
    // Idle work of the thread: GLib runs it only when nothing more urgent is ready, so it runs
    // between two chunks only if input, WebKit's sources and drawing could run there too.
    std::size_t ticks = 0;
    guint ticker = g_idle_add_full(
        G_PRIORITY_DEFAULT_IDLE,
        [](gpointer count) -> gboolean {
            ++*static_cast<std::size_t*>(count);
            return G_SOURCE_CONTINUE;
        },
        &ticks, nullptr);
    auto outcome = read_all(stream.get(), k_request_body_limit);
    g_source_remove(ticker);
    ASSERT_TRUE(outcome && outcome->has_value());
    EXPECT_EQ(outcome->value().size(), size);
    EXPECT_GE(ticks, size / k_request_body_chunk) << "the thread stood still while the body was read";
}

TEST(RequestBodyReader, ABodyThatArrivesInPartsIsReadWhole)
{
    // A pipe is pollable like WebKit's stream, but holds only the first part at first: the reader
    // finds it empty after that part and must wait for the rest, not take that for the end.
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    auto stream = context::GObjectPtr<GInputStream>::adopt(g_unix_input_stream_new(ends[0], TRUE));
    const std::vector<std::uint8_t> first(1000, 'a');
    const std::vector<std::uint8_t> rest(3000, 'b');
    ASSERT_EQ(write(ends[1], first.data(), first.size()), static_cast<ssize_t>(first.size()));
    auto outcome = read_all(stream.get(), k_request_body_limit, nullptr, [&] {
        EXPECT_EQ(write(ends[1], rest.data(), rest.size()), static_cast<ssize_t>(rest.size()));
        close(ends[1]);
    });

    std::vector<std::uint8_t> whole = first;
    whole.insert(whole.end(), rest.begin(), rest.end());
    ASSERT_TRUE(outcome && outcome->has_value());
    EXPECT_EQ(outcome->value(), whole);
}

TEST(RequestBodyReader, ABodyThatArrivesInThreePartsIsReadWhole)
{
    // The first part is ready at once, the second comes after the reader returned, the third only
    // once the reader has taken the second and waits again.
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    auto stream = context::GObjectPtr<GInputStream>::adopt(g_unix_input_stream_new(ends[0], TRUE));
    const std::vector<std::uint8_t> parts[] = { std::vector<std::uint8_t>(1000, 'a'),
        std::vector<std::uint8_t>(3000, 'b'), std::vector<std::uint8_t>(2000, 'c') };
    struct Writer {
        int read_end;
        int write_end;
        const std::vector<std::uint8_t>& last;
        guint source = 0;
    } writer { ends[0], ends[1], parts[2] };
    ASSERT_EQ(write(ends[1], parts[0].data(), parts[0].size()), static_cast<ssize_t>(parts[0].size()));
    auto outcome = read_all(stream.get(), k_request_body_limit, nullptr, [&] {
        EXPECT_EQ(write(ends[1], parts[1].data(), parts[1].size()), static_cast<ssize_t>(parts[1].size()));
        writer.source = g_timeout_add(
            1,
            [](gpointer data) -> gboolean {
                auto* third = static_cast<Writer*>(data);
                int unread = 0;
                if (ioctl(third->read_end, FIONREAD, &unread) != 0 || unread > 0)
                    return G_SOURCE_CONTINUE;
                EXPECT_EQ(write(third->write_end, third->last.data(), third->last.size()),
                    static_cast<ssize_t>(third->last.size()));
                close(third->write_end);
                third->source = 0;
                return G_SOURCE_REMOVE;
            },
            &writer);
    });
    if (writer.source != 0) { // the reader ended before the third part came
        g_source_remove(writer.source);
        close(ends[1]);
    }

    std::vector<std::uint8_t> whole;
    for (const auto& part : parts)
        whole.insert(whole.end(), part.begin(), part.end());
    ASSERT_TRUE(outcome && outcome->has_value());
    EXPECT_EQ(outcome->value(), whole);
}

TEST(RequestBodyReader, AnEmptyBodyIsEmpty)
{
    auto stream = memory_stream({});
    auto outcome = read_all(stream.get(), k_request_body_limit);
    ASSERT_TRUE(outcome && outcome->has_value());
    EXPECT_TRUE(outcome->value().empty());
}

TEST(RequestBodyReader, AFailedReadIsAnErrorNotATruncatedBody)
{
    // Reading a directory fails (EISDIR): a real stream error from the system.
    int directory = open("/", O_RDONLY | O_DIRECTORY);
    ASSERT_GE(directory, 0);
    auto stream = context::GObjectPtr<GInputStream>::adopt(g_unix_input_stream_new(directory, TRUE));
    auto outcome = read_all(stream.get(), k_request_body_limit);
    ASSERT_TRUE(outcome.has_value());
    ASSERT_FALSE(outcome->has_value());
    EXPECT_EQ(outcome->error().message, k_body_unreadable);
}

TEST(RequestBodyReader, ABodyOverTheLimitIsRefused)
{
    auto at_limit = memory_stream(std::vector<std::uint8_t>(1000, 1));
    auto kept = read_all(at_limit.get(), 1000);
    ASSERT_TRUE(kept && kept->has_value());
    EXPECT_EQ(kept->value().size(), 1000u);

    auto over = memory_stream(std::vector<std::uint8_t>(1001, 1));
    auto refused = read_all(over.get(), 1000);
    ASSERT_TRUE(refused.has_value());
    ASSERT_FALSE(refused->has_value());
    EXPECT_EQ(refused->error().message, k_body_too_large);
}

} // namespace
} // namespace corvane::host

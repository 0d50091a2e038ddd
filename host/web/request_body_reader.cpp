#include "host/web/request_body_reader.hpp"

#include "context/support/glib_ptr.hpp"
#include "host/loop/c_boundary.hpp"

#include <gio/gio.h>

#include <algorithm>
#include <array>
#include <memory>

namespace corvane::host {

namespace {

struct BodyRead {
    context::GObjectPtr<GInputStream> stream;
    RequestBodyDone done;
    std::size_t limit;
    std::vector<std::uint8_t> body;

    void finish(Result<std::vector<std::uint8_t>> result)
    {
        guard_c_boundary("request body reader", [&] { done(std::move(result)); });
    }
};

void read_next(std::unique_ptr<BodyRead> read);

// Adds `size` bytes to the body; false, with `read` finished, once the body would pass its limit.
bool append(BodyRead& read, const std::uint8_t* bytes, std::size_t size)
{
    if (size > read.limit - read.body.size()) {
        read.finish(Error(k_body_too_large));
        return false;
    }
    read.body.insert(read.body.end(), bytes, bytes + size);
    return true;
}

void on_chunk(GObject* source, GAsyncResult* result, gpointer data)
{
    std::unique_ptr<BodyRead> read(static_cast<BodyRead*>(data));
    GError* raw_error = nullptr;
    context::GBytesPtr chunk(g_input_stream_read_bytes_finish(G_INPUT_STREAM(source), result, &raw_error));
    context::GErrorPtr error(raw_error);
    if (!chunk) {
        read->finish(Error(k_body_unreadable));
        return;
    }
    gsize size = 0;
    const auto* bytes = static_cast<const std::uint8_t*>(g_bytes_get_data(chunk.get(), &size));
    if (size == 0) {
        read->finish(std::move(read->body));
        return;
    }
    if (append(*read, bytes, size))
        read_next(std::move(read));
}

void read_next(std::unique_ptr<BodyRead> read)
{
    GInputStream* stream = read->stream.get();
    // WebKit's body stream is pollable and has every chunk ready at once, so each read completes in
    // the next iteration. At idle priority that completion waits for input, WebKit's own sources and
    // drawing; at default priority it would keep them all waiting until the whole body was in.
    g_input_stream_read_bytes_async(
        stream, k_request_body_chunk, G_PRIORITY_DEFAULT_IDLE, nullptr, guarded<on_chunk>, read.release());
}

// Reads what a pollable stream has ready, up to one chunk, without waiting, and goes on
// asynchronously with the rest. A page command's body is small and WebKit has it all in memory:
// it reaches the handler in this iteration instead of two idle iterations later.
void read_ready(std::unique_ptr<BodyRead> read)
{
    auto* pollable = G_IS_POLLABLE_INPUT_STREAM(read->stream.get())
        ? G_POLLABLE_INPUT_STREAM(read->stream.get())
        : nullptr;
    if (pollable && g_pollable_input_stream_can_poll(pollable)) {
        std::array<std::uint8_t, 16 * 1024> buffer;
        std::size_t budget = k_request_body_chunk;
        while (budget > 0) {
            GError* raw_error = nullptr;
            const gssize count = g_pollable_input_stream_read_nonblocking(
                pollable, buffer.data(), std::min(buffer.size(), budget), nullptr, &raw_error);
            context::GErrorPtr error(raw_error);
            if (count < 0 && g_error_matches(error.get(), G_IO_ERROR, G_IO_ERROR_WOULD_BLOCK))
                break;
            if (count < 0) {
                read->finish(Error(k_body_unreadable));
                return;
            }
            if (count == 0) {
                read->finish(std::move(read->body));
                return;
            }
            if (!append(*read, buffer.data(), static_cast<std::size_t>(count)))
                return;
            budget -= static_cast<std::size_t>(count);
        }
    }
    read_next(std::move(read));
}

} // namespace

void read_request_body(GInputStream* stream, RequestBodyDone done, std::size_t limit)
{
    auto read = std::make_unique<BodyRead>();
    read->stream = context::GObjectPtr<GInputStream>::retain(stream);
    read->done = std::move(done);
    read->limit = limit;
    read_ready(std::move(read));
}

} // namespace corvane::host

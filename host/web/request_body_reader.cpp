#include "host/web/request_body_reader.hpp"

#include "context/support/glib_ptr.hpp"

#include <gio/gio.h>

#include <memory>

namespace corvane::host {

namespace {

constexpr gsize k_chunk_size = 64 * 1024;

struct BodyRead {
    context::GObjectPtr<GInputStream> stream;
    RequestBodyDone done;
    std::size_t limit;
    std::vector<std::uint8_t> body;

    void finish(Result<std::vector<std::uint8_t>> result)
    {
        try {
            done(std::move(result));
        } catch (...) {
            // The reader is called from GIO: nothing may unwind into it.
        }
    }
};

void read_next(std::unique_ptr<BodyRead> read);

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
    if (size > read->limit - read->body.size()) {
        read->finish(Error(k_body_too_large));
        return;
    }
    read->body.insert(read->body.end(), bytes, bytes + size);
    read_next(std::move(read));
}

void read_next(std::unique_ptr<BodyRead> read)
{
    GInputStream* stream = read->stream.get();
    g_input_stream_read_bytes_async(
        stream, k_chunk_size, G_PRIORITY_DEFAULT, nullptr, on_chunk, read.release());
}

} // namespace

void read_request_body(GInputStream* stream, RequestBodyDone done, std::size_t limit)
{
    auto read = std::make_unique<BodyRead>();
    read->stream = context::GObjectPtr<GInputStream>::retain(stream);
    read->done = std::move(done);
    read->limit = limit;
    read_next(std::move(read));
}

} // namespace corvane::host

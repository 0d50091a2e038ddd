/*
 * Answers HTTP or HTTPS requests on loopback addresses and logs requests and reports for tests to
 * wait on. start() runs a Server on a new thread and returns once it listens; from then on libsoup
 * calls handle() there, which logs each request and then either parks it, if its path is held, or
 * lets respond() choose the answer. The store thread and the tests meet in the members guarded by
 * m_mutex, with m_changed signalling new entries. Work on the libsoup objects is instead queued on
 * the store thread's GMainContext, as release() and stop() do.
 */
#include "tests/support/test_store.hpp"

#include "context/support/glib_ptr.hpp"
#include "tests/support/test_environment.hpp"
#include "tools/static_site/static_site.hpp"

#include <libsoup/soup.h>

#include <future>
#include <gnutls/gnutls.h>

namespace corvane::testing {

namespace {

constexpr std::string_view k_report_path = "/report";
constexpr std::string_view k_set_cookie_path = "/set-cookie";
// One day: long enough to outlive the test, and a cookie without an expiry would not be saved.
constexpr std::string_view k_cookie_attributes = "; Max-Age=86400; Path=/; SameSite=Lax";
// Another run of the GUI tests on this machine may hold the store port; wait for it rather than fail.
constexpr std::chrono::seconds k_port_busy_bound(90);
constexpr std::chrono::milliseconds k_port_retry_step(250);

// Keeps the one failure worth retrying, a port in use, apart from all others, on which start()
// gives up at once.
struct ListenFailure {
    std::string message;
    bool address_in_use = false;
};

struct HashTableDeleter {
    void operator()(GHashTable* table) const { g_hash_table_unref(table); }
};

// Copies everything out of the message, because the request is logged and read by test threads
// long after libsoup has finished with the message.
StoreRequest read_request(SoupServerMessage* message)
{
    StoreRequest request;
    request.method = soup_server_message_get_method(message);
    GUri* uri = soup_server_message_get_uri(message);
    request.path = g_uri_get_path(uri);
    if (const char* query = g_uri_get_query(uri))
        request.query = query;
    soup_message_headers_foreach(
        soup_server_message_get_request_headers(message),
        [](const char* name, const char* value, gpointer data) {
            // HTTP header names ignore case, so they are folded here and header() can do a plain
            // map lookup.
            context::GCharPtr lower(g_ascii_strdown(name, -1));
            auto& headers = *static_cast<std::map<std::string, std::string>*>(data);
            auto [entry, inserted] = headers.emplace(lower.get(), value);
            // A repeated header becomes one value in the order sent: "a" and then "b" are stored
            // as "a, b".
            if (!inserted)
                entry->second += std::string(", ") + value;
        },
        &request.headers);
    // The body may have arrived in several chunks; flattening yields one block. For an empty body
    // the data pointer may be null, hence the check before assign.
    context::GBytesPtr body(soup_message_body_flatten(soup_server_message_get_request_body(message)));
    gsize size = 0;
    const auto* data = static_cast<const char*>(g_bytes_get_data(body.get(), &size));
    if (data && size > 0)
        request.body.assign(data, size);
    return request;
}

void write_response(SoupServerMessage* message, const StoreResponse& response)
{
    SoupMessageHeaders* headers = soup_server_message_get_response_headers(message);
    // Appended rather than replaced, so a response may carry the same name more than once, such as
    // two Set-Cookie headers.
    for (const auto& [name, value] : response.headers)
        soup_message_headers_append(headers, name.c_str(), value.c_str());
    tools::send_response(message, response.status, response.content_type, response.body);
}

StoreResponse text_response(unsigned status, std::string body)
{
    return StoreResponse { status, "text/plain; charset=utf-8", std::move(body), {} };
}

std::optional<StoreResponse> load_response(const tools::StaticSite& site, std::string_view path)
{
    auto file = site.load(path);
    if (!file)
        return std::nullopt;
    return StoreResponse { 200, std::move(file->content_type), std::move(file->body), {} };
}

} // namespace

std::string report_text(const Report& report, std::string_view key)
{
    if (!report.is_object())
        return {};
    auto field = report.find(key);
    // The type is checked first because get<std::string>() throws on a value that is not a string.
    return field != report.end() && field->is_string() ? field->get<std::string>() : std::string();
}

std::string StoreRequest::header(std::string_view lower_case_name) const
{
    auto entry = headers.find(std::string(lower_case_name));
    return entry == headers.end() ? std::string() : entry->second;
}

// An empty query, one that GLib cannot parse and an absent parameter all give nullopt, while
// "name=" gives an empty string. Form decoding applies, so "a+b%21" reads as "a b!".
std::optional<std::string> StoreRequest::query_value(std::string_view name) const
{
    if (query.empty())
        return std::nullopt;
    std::unique_ptr<GHashTable, HashTableDeleter> params(
        g_uri_parse_params(query.c_str(), -1, "&", G_URI_PARAMS_WWW_FORM, nullptr));
    if (!params)
        return std::nullopt;
    std::string key(name);
    const auto* value = static_cast<const char*>(g_hash_table_lookup(params.get(), key.c_str()));
    if (!value)
        return std::nullopt;
    return std::string(value);
}

// The default status, 303, makes the client follow with a GET whatever the method of the first
// request was.
StoreResponse StoreResponse::redirect(std::string location, unsigned status)
{
    return StoreResponse { status, "text/plain; charset=utf-8", "see " + location + "\n",
        { { "Location", location } } };
}

// Never changed once built: serve_directory() swaps the whole object under the mutex, and a
// request that has copied the shared_ptr goes on reading the old one until it is done.
struct TestStore::ServedDirectory {
    tools::StaticSite site;
    std::string head_addition;
};

// The libsoup side, owned by the store thread: created, listening and torn down there, because a
// SoupServer attaches its sources to the thread-default context at the time it starts listening.
struct TestStore::Server {
    Server(TestStore& owner, std::optional<StoreCertificate> certificate)
        : store(owner)
        , site(store_directory())
        , https(std::move(certificate))
    {
    }

    // Holds its own reference to the message, which has to stay alive after handle() returns, and
    // the request as already read, so that it is not parsed or logged a second time.
    struct HeldRequest {
        context::GObjectPtr<SoupServerMessage> message;
        StoreRequest request;
    };

    TestStore& store;
    tools::StaticSite site;
    const std::optional<StoreCertificate> https;
    std::vector<HeldRequest> held; // store thread only
    // Made with the object, on the thread that calls start(), so that stop() and release() have a
    // context to post to from other threads. The loop is built from the context, so the context
    // must stay declared first.
    GMainContext* context = g_main_context_new();
    GMainLoop* loop = g_main_loop_new(context, FALSE);

    // The store thread must have ended by now, as run() uses both until it returns; start() and
    // ~TestStore() join it first.
    ~Server()
    {
        g_main_loop_unref(loop);
        g_main_context_unref(context);
    }

    void run(std::promise<std::optional<ListenFailure>>& ready)
    {
        g_main_context_push_thread_default(context);
        auto server = create_server();
        std::optional<ListenFailure> failure;
        if (server)
            failure = listen(server->get());
        else
            failure = ListenFailure { server.error().message };
        const bool listening = !failure;
        // start() is blocked on this result and owns the promise on its stack, so nothing below
        // may use `ready`.
        ready.set_value(std::move(failure));
        if (listening)
            g_main_loop_run(loop);
        // Requests still held are dropped with their connections.
        held.clear();
        if (server) {
            soup_server_disconnect(server->get());
            server->reset();
        }
        // Let the server's pending sources finish on this context before it goes away.
        while (g_main_context_iteration(context, FALSE)) { }
        g_main_context_pop_thread_default(context);
    }

    // Reads the certificate afresh on each attempt. An unreadable certificate is reported without
    // address_in_use, so start() does not retry it.
    Result<context::GObjectPtr<SoupServer>> create_server()
    {
        context::GObjectPtr<GTlsCertificate> certificate;
        if (https) {
            GError* raw_error = nullptr;
            certificate = context::GObjectPtr<GTlsCertificate>::adopt(
                g_tls_certificate_new_from_files(https->certificate.c_str(), https->key.c_str(), &raw_error));
            if (!certificate) {
                context::GErrorPtr error(raw_error);
                return Error("test store cannot read its certificate " + https->certificate.string() + ": "
                    + error->message);
            }
        }
        // The trailing space in the server header asks libsoup to append its own name and version.
        // For plain http the certificate pointer is null, which leaves TLS unset.
        auto server = context::GObjectPtr<SoupServer>::adopt(soup_server_new(
            "server-header", "corvane-test-store ", "tls-certificate", certificate.get(), nullptr));
        // A null path makes this the handler for every path. It receives `this`, so the SoupServer
        // must not outlive the Server; run() drops it before returning.
        soup_server_add_handler(server.get(), nullptr, &Server::handle, this, nullptr);
        return server;
    }

    std::optional<ListenFailure> listen(SoupServer* server) const
    {
        const std::uint16_t port = https ? https_store_port() : store_port();
        // The flags type has no name for "no options", and C++ does not convert a plain 0 to an
        // enum, hence the cast.
        const auto options = https ? SOUP_SERVER_LISTEN_HTTPS : static_cast<SoupServerListenOptions>(0);
        // localhost is both of its loopback addresses.
        const std::vector<const char*> hosts
            = https ? std::vector { "127.0.0.1", "::1" } : std::vector { "127.0.0.1", "127.0.0.2" };
        // Both addresses must succeed on the same port. The first failure ends the loop and leaves
        // an earlier listener open for run() to close.
        for (const char* host : hosts) {
            auto address = context::GObjectPtr<GSocketAddress>::adopt(
                g_inet_socket_address_new_from_string(host, port));
            GError* raw_error = nullptr;
            if (!soup_server_listen(server, address.get(), options, &raw_error)) {
                context::GErrorPtr error(raw_error);
                return ListenFailure { std::string("test store cannot listen on ") + host + ":"
                        + std::to_string(port) + ": " + error->message,
                    g_error_matches(error.get(), G_IO_ERROR, G_IO_ERROR_ADDRESS_IN_USE) != FALSE };
            }
        }
        return std::nullopt;
    }

    // Quits from inside the loop's own context. start() can return before g_main_loop_run() has
    // begun, and a direct quit at that moment would be lost, since running the loop marks it as
    // running again; a queued source waits until the loop dispatches it.
    void stop()
    {
        g_main_context_invoke(
            context,
            [](gpointer data) {
                g_main_loop_quit(static_cast<GMainLoop*>(data));
                return G_SOURCE_REMOVE;
            },
            loop);
    }

    static void handle(SoupServer*, SoupServerMessage* message, const char*, GHashTable*, gpointer data)
    {
        auto& self = *static_cast<Server*>(data);
        StoreRequest request = read_request(message);
        // Logged before the hold check and before any answer, so a test can wait for the count of
        // a held path to rise while the page is still waiting for its response.
        self.store.record(request);
        if (self.store.is_held(request.path)) {
            // Paused, not blocked: the store goes on serving everything else meanwhile.
            soup_server_message_pause(message);
            self.held.push_back(
                HeldRequest { context::GObjectPtr<SoupServerMessage>::retain(message), std::move(request) });
            return;
        }
        self.answer(message, request);
    }

    void answer(SoupServerMessage* message, const StoreRequest& request)
    {
        // Test handlers are ours but may throw (a JSON lookup, an allocation): never past libsoup.
        try {
            // respond() finishes before write_response() begins, so a handler that throws has put
            // nothing into the message and the 500 below starts from an empty response.
            write_response(message, store.respond(request));
        } catch (const std::exception& error) {
            write_response(
                message, text_response(500, std::string("handler failed: ") + error.what() + "\n"));
        } catch (...) {
            write_response(message, text_response(500, "handler failed\n"));
        }
    }

    // Answers the held requests for `path`. Store thread only.
    void answer_held(const std::string& path)
    {
        // Matching entries leave `held` before any is answered. A handler that calls release()
        // runs answer_held() again at once, because this thread owns the context, and that nested
        // call may then change `held` without disturbing the loop below.
        std::vector<HeldRequest> ready;
        std::erase_if(held, [&](HeldRequest& entry) {
            if (entry.request.path != path)
                return false;
            ready.push_back(std::move(entry));
            return true;
        });
        for (auto& entry : ready) {
            answer(entry.message.get(), entry.request);
            // Comes after the answer is written: unpausing lets libsoup go on and send the message
            // as it stands.
            soup_server_message_unpause(entry.message.get());
        }
    }
};

TestStore::TestStore() = default;

// Each attempt builds a new store with its own Server and thread, waits for that thread to report,
// and either returns the store or takes the attempt down completely.
Result<std::unique_ptr<TestStore>> TestStore::start(std::optional<StoreCertificate> https)
{
    // Workaround: GnuTLS (and p11-kit with it) is loaded with the test program instead of with
    // GIO's TLS module, so that its thread-local variables are static TLS. LeakSanitizer of clang
    // 14 misreads the dynamic TLS of libraries loaded later under glibc 2.34 and newer and its
    // tracer crashes at exit ("Tracer caught signal 11" on a bogus "DTLS" range) once a TLS
    // handshake ran on one of GLib's worker threads. The call keeps the library linked. Remove with
    // a compiler-rt that reads these glibc's thread vectors (LLVM 15).
    static_cast<void>(gnutls_check_version(nullptr));
    const auto deadline = std::chrono::steady_clock::now() + k_port_busy_bound;
    while (true) {
        // Plain new, because the constructor is private and std::make_unique cannot reach it.
        std::unique_ptr<TestStore> store(new TestStore());
        // `https` is copied, not moved, since a later attempt needs it again.
        store->m_server = std::make_unique<Server>(*store, https);
        std::promise<std::optional<ListenFailure>> ready;
        auto listening = ready.get_future();
        store->m_thread = std::thread([server = store->m_server.get(), &ready] { server->run(ready); });
        // Blocks until run() has reported, which also keeps `ready` alive while the thread still
        // needs it.
        auto failure = listening.get();
        if (!failure)
            return store;
        // The failed thread is still closing its server inside the Server object, so it is joined
        // before that object is freed. With m_server then null, ~TestStore() neither stops nor
        // joins a second time.
        store->m_thread.join();
        store->m_server.reset();
        // The deadline covers all attempts together: with 250 ms between them, 90 seconds allow at
        // most 360 pauses. The message returned is that of the last attempt.
        if (!failure->address_in_use || std::chrono::steady_clock::now() >= deadline)
            return Error(failure->message);
        std::this_thread::sleep_for(k_port_retry_step);
    }
}

// The thread is joined before any member is destroyed, because requests handled on it use the
// mutex, the maps and the lists. A test handler still running is waited for.
TestStore::~TestStore()
{
    if (m_server) {
        m_server->stop();
        m_thread.join();
    }
}

std::string TestStore::url(std::string_view relative)
{
    return store_url() + std::string(relative);
}

std::string TestStore::other_origin(std::string_view relative)
{
    return other_origin_url() + std::string(relative);
}

void TestStore::add_handler(std::string path, StoreHandler handler)
{
    std::lock_guard lock(m_mutex);
    // Replaces an earlier handler for the same path. The shared_ptr lets respond() call a handler
    // without the lock, even if it is replaced or removed meanwhile.
    m_handlers.insert_or_assign(std::move(path), std::make_shared<StoreHandler>(std::move(handler)));
}

void TestStore::hold(std::string path)
{
    std::lock_guard lock(m_mutex);
    m_held_paths.insert(std::move(path));
}

void TestStore::release(const std::string& path)
{
    {
        std::lock_guard lock(m_mutex);
        // The path is erased before the answering is queued. handle() and answer_held() run on the
        // same thread, so a request arriving around now either finds the path free and is answered
        // directly, or is already in `held` when answer_held() runs; none is left behind.
        m_held_paths.erase(path);
    }
    // Owns a copy of the path, since the callback may run after release() has returned and the
    // caller's string is gone. GLib's destroy notification deletes it.
    struct Release {
        Server* server;
        std::string path;
    };
    g_main_context_invoke_full(
        m_server->context, G_PRIORITY_DEFAULT,
        [](gpointer data) {
            auto* work = static_cast<Release*>(data);
            work->server->answer_held(work->path);
            return G_SOURCE_REMOVE;
        },
        new Release { m_server.get(), path }, [](gpointer data) { delete static_cast<Release*>(data); });
}

bool TestStore::is_held(std::string_view path) const
{
    std::lock_guard lock(m_mutex);
    return m_held_paths.contains(path);
}

void TestStore::serve_directory(std::filesystem::path root, std::string head_addition)
{
    auto served = std::make_shared<const ServedDirectory>(
        ServedDirectory { tools::StaticSite(std::move(root)), std::move(head_addition) });
    std::lock_guard lock(m_mutex);
    m_served = std::move(served);
}

std::optional<StoreResponse> TestStore::served_file(std::string_view path) const
{
    // Only the pointer is copied under the lock; reading the file happens outside it, so test
    // threads are not kept waiting on the disk.
    std::shared_ptr<const ServedDirectory> served;
    {
        std::lock_guard lock(m_mutex);
        served = m_served;
    }
    if (!served)
        return std::nullopt;
    auto response = load_response(served->site, path);
    if (response && response->content_type.starts_with("text/html") && !served->head_addition.empty()) {
        // In "<html><head></head>" the match is at 12, so the addition becomes the last thing in
        // the head. A page without "</head>" gets it at the very start.
        const auto head_end = response->body.find("</head>");
        response->body.insert(head_end == std::string::npos ? 0 : head_end, served->head_addition);
    }
    return response;
}

void TestStore::remove_handler(const std::string& path)
{
    std::lock_guard lock(m_mutex);
    m_handlers.erase(path);
}

// Looks only in the store's own directory, not in one set by serve_directory(). It takes no lock,
// so handlers can call it.
std::optional<StoreResponse> TestStore::file_response(std::string_view path) const
{
    return load_response(m_server->site, path);
}

void TestStore::record(const StoreRequest& request)
{
    {
        std::lock_guard lock(m_mutex);
        // Keyed by path without the query: "/a?x=1" and "/a?x=2" both count for "/a". Entries are
        // never removed, so counts only grow.
        m_requests[request.path].push_back(request);
    }
    // Waiters for reports and for request counts share this condition variable, so all are woken
    // and each checks its own condition.
    m_changed.notify_all();
}

// The first match wins: a test's handler, the built-in paths, the directory from
// serve_directory(), the store's own files, then 404. A handler can therefore replace even
// /report.
StoreResponse TestStore::respond(const StoreRequest& request)
{
    std::shared_ptr<StoreHandler> handler;
    {
        std::lock_guard lock(m_mutex);
        if (auto entry = m_handlers.find(request.path); entry != m_handlers.end())
            handler = entry->second;
    }
    // Called with the mutex released, as a handler may use the store's public methods, many of
    // which lock it; the mutex is not recursive.
    if (handler)
        return (*handler)(request);

    if (request.path == k_report_path)
        return accept_report(request);
    if (request.path == k_set_cookie_path) {
        auto name = request.query_value("name");
        if (!name || name->empty())
            return text_response(400, "name is required\n");
        auto page = file_response("/cookie.html");
        if (!page)
            return text_response(500, "cookie.html is missing\n");
        // With "?name=a&value=b" the header is "a=b; Max-Age=86400; Path=/; SameSite=Lax". A
        // missing value sets an empty cookie, whereas a missing name was refused above.
        page->headers.emplace_back("Set-Cookie",
            *name + "=" + request.query_value("value").value_or("") + std::string(k_cookie_attributes));
        return *page;
    }
    if (auto page = served_file(request.path))
        return *page;
    if (auto page = file_response(request.path))
        return *page;
    return text_response(404, "not found\n");
}

StoreResponse TestStore::accept_report(const StoreRequest& request)
{
    // Cross-origin pages (127.0.0.2) report here too.
    StoreResponse response = text_response(204, "");
    // Set before any return, so the preflight, the accepted report and the 400 all carry them;
    // without them a page of the other origin could not read the outcome.
    response.headers = { { "Access-Control-Allow-Origin", "*" },
        { "Access-Control-Allow-Methods", "GET, POST" }, { "Access-Control-Allow-Headers", "Content-Type" } };
    // A preflight only asks for permission and is answered before parsing, so it never counts as a
    // report.
    if (request.method == "OPTIONS")
        return response;

    std::string text = request.method == "GET" ? request.query_value("json").value_or("") : request.body;
    // With exceptions off, malformed text yields a discarded value. That is not an object, so it
    // gets the same 400 as valid JSON of another type, such as an array.
    Report report = Report::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!report.is_object()) {
        response.status = 400;
        return response;
    }
    {
        std::lock_guard lock(m_mutex);
        // Stored twice: this list keeps the full history for reports(), while the other is used up
        // by wait_for_report().
        m_all_reports.push_back(report);
        m_untaken_reports.push_back(std::move(report));
    }
    m_changed.notify_all();
    return response;
}

std::optional<Report> TestStore::wait_for_report(
    const ReportPredicate& matches, std::chrono::milliseconds bound)
{
    std::unique_lock lock(m_mutex);
    std::optional<Report> found;
    // The condition is checked before the first sleep, so a report that came in earlier is found
    // at once. `matches` runs with m_mutex held and must not call methods of the store that lock
    // it.
    m_changed.wait_for(lock, bound, [&] {
        for (auto report = m_untaken_reports.begin(); report != m_untaken_reports.end(); ++report) {
            if (matches(*report)) {
                found = std::move(*report);
                // Erasing invalidates the iterator, so the search ends here. Reports that did not
                // match stay queued, in order, for later waits.
                m_untaken_reports.erase(report);
                return true;
            }
        }
        return false;
    });
    return found;
}

std::optional<Report> TestStore::wait_for_report(
    std::string_view kind, std::string_view path, std::chrono::milliseconds bound)
{
    return wait_for_report(
        [&](const Report& report) {
            // A report without a "kind" string compares as "". An empty `path` accepts a report
            // from any page.
            return report_text(report, "kind") == kind
                && (path.empty() || report_text(report, "path") == path);
        },
        bound);
}

std::vector<Report> TestStore::reports() const
{
    std::lock_guard lock(m_mutex);
    return m_all_reports;
}

std::size_t TestStore::request_count(std::string_view path) const
{
    std::lock_guard lock(m_mutex);
    auto entry = m_requests.find(path);
    return entry == m_requests.end() ? 0 : entry->second.size();
}

// Counts run from the start of the store, so to wait for one more request, pass the earlier count
// plus one: after 2, wait for 3. Returns false when the bound passes first.
bool TestStore::wait_for_request_count(
    std::string_view path, std::size_t count, std::chrono::milliseconds bound)
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, bound, [&] {
        auto entry = m_requests.find(path);
        return entry != m_requests.end() && entry->second.size() >= count;
    });
}

std::size_t TestStore::total_request_count() const
{
    std::lock_guard lock(m_mutex);
    std::size_t count = 0;
    for (const auto& [path, requests] : m_requests)
        count += requests.size();
    return count;
}

// Returns a copy, because the store thread may append to the stored list as soon as the lock is
// released.
std::vector<StoreRequest> TestStore::requests(std::string_view path) const
{
    std::lock_guard lock(m_mutex);
    auto entry = m_requests.find(path);
    return entry == m_requests.end() ? std::vector<StoreRequest> {} : entry->second;
}

} // namespace corvane::testing

#pragma once

#include "context/support/http_message.hpp"

#include <functional>
#include <optional>

namespace corvane::host {

// The pending answer to one custom-scheme request. Move-only; it can travel to any thread and is
// used once: respond() consumes it, so a second answer has nothing left to send. A responder that
// is destroyed while still pending is a handler bug: it is reported and the request is ended with
// a load error instead of hanging. Leaving a request unanswered on purpose is its own explicit call.
class SchemeResponder {
public:
    // Called exactly once: with the response, or with nothing when the responder was dropped
    // unanswered by accident. Not called at all after leave_unanswered().
    using Finish = std::function<void(std::optional<context::SchemeResponse> response)>;

    explicit SchemeResponder(Finish finish);
    SchemeResponder(SchemeResponder&& other) noexcept;
    SchemeResponder& operator=(SchemeResponder&& other) noexcept;
    SchemeResponder(const SchemeResponder&) = delete;
    SchemeResponder& operator=(const SchemeResponder&) = delete;
    ~SchemeResponder();

    // Sends the answer. Any thread; the transport applies it on the UI thread.
    void respond(context::SchemeResponse response) &&;
    // Deliberately never answers the request (the page's fetch stays pending). For requests that
    // must not learn anything, such as one carrying a wrong invoke key.
    void leave_unanswered() &&;

    // False once answered, released or moved from.
    bool pending() const { return static_cast<bool>(m_finish); }

private:
    void drop_unanswered();

    Finish m_finish;
};

} // namespace corvane::host

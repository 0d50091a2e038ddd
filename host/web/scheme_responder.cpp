/*
 * A callback is made single-use by swapping m_finish for null before it is called. An empty
 * m_finish therefore marks a responder that was answered, released or moved from, and its
 * destructor then stays silent.
 */
#include "host/web/scheme_responder.hpp"

#include <glib.h>

#include <utility>

namespace corvane::host {

SchemeResponder::SchemeResponder(Finish finish)
    : m_finish(std::move(finish))
{
}

// A moved-from std::function has an unspecified state; exchange guarantees that the source is no
// longer pending.
SchemeResponder::SchemeResponder(SchemeResponder&& other) noexcept
    : m_finish(std::exchange(other.m_finish, nullptr))
{
}

SchemeResponder& SchemeResponder::operator=(SchemeResponder&& other) noexcept
{
    if (this != &other) {
        // The request held so far is ended before its callback is overwritten.
        drop_unanswered();
        m_finish = std::exchange(other.m_finish, nullptr);
    }
    return *this;
}

SchemeResponder::~SchemeResponder()
{
    drop_unanswered();
}

void SchemeResponder::respond(context::SchemeResponse response) &&
{
    Finish finish = std::exchange(m_finish, nullptr);
    if (!finish) {
        g_critical("custom-scheme request answered twice; the second answer is ignored");
        return;
    }
    finish(std::move(response));
}

void SchemeResponder::leave_unanswered() &&
{
    m_finish = nullptr;
}

void SchemeResponder::drop_unanswered()
{
    Finish finish = std::exchange(m_finish, nullptr);
    if (!finish)
        return;
    g_critical("custom-scheme request dropped without an answer");
    finish(std::nullopt);
}

} // namespace corvane::host

#pragma once

#include <glib.h>

#include <exception>
#include <type_traits>
#include <utility>

namespace corvane::host {

// Runs `body` where GLib, GTK or WebKit called into C++ (a signal handler, a source, an async
// callback): no exception may unwind into C. What escapes is reported with g_critical, naming
// `where`, and the callback answers `fallback` instead.
template <typename Fallback, typename Body>
Fallback guard_c_boundary(const char* where, Fallback fallback, Body&& body) noexcept
{
    try {
        return std::forward<Body>(body)();
    } catch (const std::exception& escaped) {
        g_critical("%s: an exception escaped: %s", where, escaped.what());
    } catch (...) {
        g_critical("%s: an exception of unknown type escaped", where);
    }
    return fallback;
}

template <typename Body> void guard_c_boundary(const char* where, Body&& body) noexcept
{
    guard_c_boundary(where, 0, [&] {
        std::forward<Body>(body)();
        return 0;
    });
}

namespace detail {

template <auto Handler, typename Signature> struct Guarded;

template <auto Handler, typename R, typename... Args> struct Guarded<Handler, R (*)(Args...)> {
    static R call(Args... args) noexcept
    {
        // A gboolean handler answers FALSE (GTK goes on with the signal), a source G_SOURCE_REMOVE.
        if constexpr (std::is_void_v<R>)
            guard_c_boundary(G_STRFUNC, [&] { Handler(args...); });
        else
            return guard_c_boundary(G_STRFUNC, R {}, [&] { return Handler(args...); });
    }
};

} // namespace detail

// `Handler` (a function) wrapped for C: connect `G_CALLBACK(guarded<on_x>)` or pass
// `guarded<on_x>` as a GSourceFunc or GAsyncReadyCallback. The report names the handler.
template <auto Handler> inline constexpr auto guarded = &detail::Guarded<Handler, decltype(Handler)>::call;

} // namespace corvane::host

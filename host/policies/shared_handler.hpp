#pragma once

#include <glib-object.h>

#include <memory>

namespace corvane::host {

// Connects `handler` to `signal` of `instance` with a reference of its own to `state` as the user
// data: the state lives as long as any handler that shares it, and goes with the last of them (when
// the instance is disposed or the handler disconnected). Read it back with connected_state<State>().
template <typename State, typename Handler>
gulong connect_sharing(
    gpointer instance, const char* signal, Handler handler, const std::shared_ptr<State>& state)
{
    return g_signal_connect_data(
        instance, signal, G_CALLBACK(handler), new std::shared_ptr<State>(state),
        [](gpointer data, GClosure*) { delete static_cast<std::shared_ptr<State>*>(data); },
        GConnectFlags {});
}

// The state behind the user data of a handler connected by connect_sharing.
template <typename State> State& connected_state(gpointer data)
{
    return **static_cast<std::shared_ptr<State>*>(data);
}

} // namespace corvane::host

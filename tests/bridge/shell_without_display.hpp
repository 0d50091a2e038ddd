#pragma once

#include "context/config/build_context.hpp"
#include "host/shell_manager.hpp"

#include <memory>
#include <optional>

namespace corvane::bridge {

// A shell handle for tests without a display: the compiled context, no GTK application, and no
// event loop unless the test gives the way to its queue. Empty when the context cannot be built.
inline std::optional<host::ShellHandle> shell_without_display(host::LoopProxy loop = {})
{
    auto context = context::build_context();
    if (!context)
        return std::nullopt;
    auto shared = std::make_shared<const context::ShellContext>(std::move(*context));
    return host::ShellHandle(std::make_shared<host::ShellManager>(shared, std::move(loop), nullptr));
}

} // namespace corvane::bridge

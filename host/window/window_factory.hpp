#pragma once

#include "context/config/shell_context.hpp"
#include "context/config/window_spec.hpp"
#include "context/support/result.hpp"
#include "host/web/webview_hooks.hpp"

#include <filesystem>
#include <memory>
#include <optional>

namespace corvane::host {

class HostWindow;
class ShellHandle;

// Where the web view of `spec` keeps its website data: the spec's own directory, else the per-user
// one named after the identifier; nothing when there is neither.
std::optional<std::filesystem::path> window_data_directory(
    const context::WindowSpec& spec, const context::ShellContext& shell_context);

// Creates the window `spec` defines, with its web view (labelled like the window), synchronously, on the
// UI thread; called on any other thread it behaves as request_window. Fails, before anything is
// built, for a malformed or taken label, an address that cannot be resolved or a data directory
// that cannot be created. A data directory that another process keeps its data in (another
// session of the user's) leaves the window's data in memory, as said once on standard error.
// Later failures (the native window, the web view) are not reported:
// the window is torn down and the returned handle stays empty.
Result<std::shared_ptr<HostWindow>> create_window(
    const ShellHandle& handle, const context::WindowSpec& spec, const WebviewHooks& hooks);

// The same from any thread: checks what can be checked at once, then posts the creation to the
// event loop and returns the window's handle, which gets its native parts when the loop has run
// the creation. Fails with "failed to send message to the webview" when the loop has ended.
Result<std::shared_ptr<HostWindow>> request_window(
    const ShellHandle& handle, context::WindowSpec spec, WebviewHooks hooks);

} // namespace corvane::host

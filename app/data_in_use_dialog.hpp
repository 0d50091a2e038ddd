#pragma once

#include "host/shell_manager.hpp"

#include <filesystem>
#include <functional>

namespace corvane::app {

// Tells the customer that the store's data in `directory` is in use by the shell in another
// session of theirs, so this one does not open the store, and calls `closed` once they have closed
// the message. UI thread.
void show_data_in_use_dialog(
    const host::ShellHandle& handle, const std::filesystem::path& directory, std::function<void()> closed);

} // namespace corvane::app

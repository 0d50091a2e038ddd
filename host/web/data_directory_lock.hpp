#pragma once

#include <filesystem>
#include <string_view>

namespace corvane::host {

// One process at a time keeps website data in a directory: the one holding the lock on the lock
// file inside it. A process keeps its lock for the rest of its life, and the kernel lets go of it
// when the process ends, however it ends, so no lock outlives its holder.
enum class DataDirectoryClaim { Held, InUse };

inline constexpr std::string_view k_data_directory_lock_file = "instance.lock";

// Locks `directory` for this process unless it already holds it; InUse when another process
// does. A lock file that cannot be opened (no such directory yet, a read-only one) claims
// nothing and counts as held, since no one can write there either; a later call tries again.
// Thread-safe.
DataDirectoryClaim claim_data_directory(const std::filesystem::path& directory);

} // namespace corvane::host

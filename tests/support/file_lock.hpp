#pragma once

#include "context/support/result.hpp"

#include <filesystem>

namespace corvane::testing {

// An flock() lock on a file, held for the holder's life: what the tests put in the shell's way to
// stand for another process holding the file.
class HeldFileLock {
public:
    // Creates the file (and its missing parent directories) when needed; fails when the file
    // cannot be opened or someone holds it already.
    static Result<HeldFileLock> take(const std::filesystem::path& file);
    HeldFileLock(HeldFileLock&& other) noexcept;
    HeldFileLock& operator=(HeldFileLock&&) = delete;
    ~HeldFileLock();

    // Whether someone could lock `file` now (false while any process holds it).
    static bool is_free(const std::filesystem::path& file);

private:
    explicit HeldFileLock(int descriptor)
        : m_descriptor(descriptor)
    {
    }
    int m_descriptor = -1;
};

} // namespace corvane::testing

#pragma once

#include "context/support/result.hpp"

#include <filesystem>
#include <string_view>

namespace corvane::testing {

// A fresh directory under the system's temporary directory, removed with everything in it when
// the owner goes away. Used as the shell's HOME so every test starts without website data.
class TemporaryDirectory {
public:
    static Result<TemporaryDirectory> create(std::string_view prefix = "corvane-test");
    TemporaryDirectory(TemporaryDirectory&& other) noexcept;
    TemporaryDirectory& operator=(TemporaryDirectory&& other) noexcept;
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    ~TemporaryDirectory();

    [[nodiscard]] const std::filesystem::path& path() const { return m_path; }

private:
    explicit TemporaryDirectory(std::filesystem::path path)
        : m_path(std::move(path))
    {
    }
    void remove();

    std::filesystem::path m_path;
};

} // namespace corvane::testing

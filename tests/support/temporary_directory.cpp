/*
 * Creates a uniquely named directory and ties its removal to one owner. Ownership moves with the
 * object, and an empty path marks an object that owns nothing.
 */
#include "tests/support/temporary_directory.hpp"

#include "context/support/glib_ptr.hpp"

#include <glib.h>

#include <system_error>
#include <utility>

namespace corvane::testing {

Result<TemporaryDirectory> TemporaryDirectory::create(std::string_view prefix)
{
    // g_dir_make_tmp() replaces the six X characters with a unique suffix.
    std::string name_template = std::string(prefix) + "-XXXXXX";
    GError* raw_error = nullptr;
    context::GCharPtr path(g_dir_make_tmp(name_template.c_str(), &raw_error));
    if (!path) {
        context::GErrorPtr error(raw_error);
        return Error(std::string("cannot create a temporary directory: ") + error->message);
    }
    return TemporaryDirectory(path.get());
}

TemporaryDirectory::TemporaryDirectory(TemporaryDirectory&& other) noexcept
    : m_path(std::exchange(other.m_path, {}))
{
}

TemporaryDirectory& TemporaryDirectory::operator=(TemporaryDirectory&& other) noexcept
{
    if (this != &other) {
        // The directory held so far is removed first; without the self-check that would delete the
        // one being kept.
        remove();
        m_path = std::exchange(other.m_path, {});
    }
    return *this;
}

TemporaryDirectory::~TemporaryDirectory()
{
    remove();
}

void TemporaryDirectory::remove()
{
    if (m_path.empty())
        return;
    // Errors go into this code, not an exception, as the destructor calls this.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
    m_path.clear();
}

} // namespace corvane::testing

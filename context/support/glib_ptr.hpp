#pragma once

#include <glib-object.h>
#include <glib.h>

#include <memory>
#include <utility>

namespace corvane::context {

// Move-only owner of one GObject reference. adopt() takes a reference the caller owns
// (sinking a floating one on purpose); retain() adds a reference of its own.
template <typename T> class GObjectPtr {
public:
    GObjectPtr() = default;
    GObjectPtr(std::nullptr_t) { } // NOLINT(google-explicit-constructor)

    static GObjectPtr adopt(T* object)
    {
        if (object && g_object_is_floating(object))
            g_object_ref_sink(object);
        return GObjectPtr(object);
    }
    static GObjectPtr retain(T* object)
    {
        if (object)
            g_object_ref_sink(object); // a floating reference becomes ours; a full one gains one more
        return GObjectPtr(object);
    }

    GObjectPtr(GObjectPtr&& other) noexcept
        : m_object(std::exchange(other.m_object, nullptr))
    {
    }
    GObjectPtr& operator=(GObjectPtr&& other) noexcept
    {
        if (this != &other)
            reset(std::exchange(other.m_object, nullptr));
        return *this;
    }
    GObjectPtr(const GObjectPtr&) = delete;
    GObjectPtr& operator=(const GObjectPtr&) = delete;
    ~GObjectPtr() { reset(); }

    [[nodiscard]] GObjectPtr clone() const { return retain(m_object); }
    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    // Gives up ownership without dropping the reference.
    [[nodiscard]] T* release() { return std::exchange(m_object, nullptr); }

    void reset(T* object = nullptr)
    {
        if (T* old = std::exchange(m_object, object))
            g_object_unref(old);
    }

private:
    explicit GObjectPtr(T* object)
        : m_object(object)
    {
    }
    T* m_object = nullptr;
};

struct GFreeDeleter {
    void operator()(void* memory) const { g_free(memory); }
};
struct GErrorDeleter {
    void operator()(GError* error) const { g_error_free(error); }
};
struct GBytesDeleter {
    void operator()(GBytes* bytes) const { g_bytes_unref(bytes); }
};
struct GUriDeleter {
    void operator()(GUri* uri) const { g_uri_unref(uri); }
};
struct GVariantDeleter {
    void operator()(GVariant* variant) const { g_variant_unref(variant); }
};

using GCharPtr = std::unique_ptr<gchar, GFreeDeleter>;
using GErrorPtr = std::unique_ptr<GError, GErrorDeleter>;
using GBytesPtr = std::unique_ptr<GBytes, GBytesDeleter>;
using GUriPtr = std::unique_ptr<GUri, GUriDeleter>;
using GVariantPtr = std::unique_ptr<GVariant, GVariantDeleter>;

} // namespace corvane::context

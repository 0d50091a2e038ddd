#pragma once

#include "context/support/glib_ptr.hpp"
#include "host/loop/ui_tasks.hpp"
#include "host/loop/ui_thread.hpp"

#include <memory>
#include <utility>

namespace corvane::host {

// Owner of one reference to a GObject of the UI thread (a GtkWindow, a WebKitWebView, a box).
// Only the UI thread may take, read or change the object: debug builds abort on any other thread.
// The owner itself may travel: when it is destroyed or reset on another thread, the reference is
// handed to the UI thread and dropped there, so GTK and WebKit never run a dispose elsewhere.
template <typename T> class UiObjectPtr {
public:
    UiObjectPtr() = default;
    UiObjectPtr(UiObjectPtr&& other) noexcept = default;
    UiObjectPtr& operator=(UiObjectPtr&& other) noexcept
    {
        if (this != &other) {
            reset();
            m_object = std::move(other.m_object);
        }
        return *this;
    }
    UiObjectPtr(const UiObjectPtr&) = delete;
    UiObjectPtr& operator=(const UiObjectPtr&) = delete;
    ~UiObjectPtr() { reset(); }

    // Adds a reference of its own (sinking a floating one). UI thread.
    static UiObjectPtr retain(T* object)
    {
        assert_ui_thread("taking a UI object");
        UiObjectPtr owner;
        owner.m_object = context::GObjectPtr<T>::retain(object);
        return owner;
    }

    // UI thread.
    T* get() const
    {
        assert_ui_thread("reading a UI object");
        return m_object.get();
    }
    explicit operator bool() const { return get() != nullptr; }

    // Drops the reference: at once on the UI thread, else posted to it.
    void reset()
    {
        if (!m_object)
            return;
        if (is_ui_thread()) {
            m_object.reset();
            return;
        }
        ui::run_later(
            [held = std::make_shared<context::GObjectPtr<T>>(std::move(m_object))] { held->reset(); },
            ui::Priority::Idle);
    }

private:
    context::GObjectPtr<T> m_object;
};

} // namespace corvane::host

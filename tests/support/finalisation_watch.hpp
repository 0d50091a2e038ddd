#pragma once

#include <glib-object.h>

#include <memory>

namespace corvane::testing {

// Tells whether a GObject has been finalised. Weak pointers and weak references cannot: GObject
// clears them when the object is disposed, and gtk_widget_destroy disposes a widget while other
// references still keep it alive. Object data is released only by finalize, so a watch stored as
// object data sees the last reference go.
class FinalisationWatch {
public:
    explicit FinalisationWatch(gpointer object)
        : m_finalised(std::make_shared<bool>(false))
    {
        g_object_set_data_full(G_OBJECT(object), "corvane-test-finalisation-watch",
            new std::shared_ptr<bool>(m_finalised), [](gpointer flag) {
                auto* finalised = static_cast<std::shared_ptr<bool>*>(flag);
                **finalised = true;
                delete finalised;
            });
    }

    bool finalised() const { return *m_finalised; }

private:
    std::shared_ptr<bool> m_finalised;
};

} // namespace corvane::testing

#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <typeindex>

namespace corvane::host {

// A typed store of process-wide values, one per type, shared by the shell's parts.
class SharedState {
public:
    // Stores `value` unless a value of that type is already there; returns whether it was stored.
    template <typename T>
    bool manage(T value)
    {
        std::lock_guard lock(m_mutex);
        return m_values.try_emplace(std::type_index(typeid(T)), std::make_shared<T>(std::move(value))).second;
    }

    // The stored value of type T, or null. The pointer lives as long as the store.
    template <typename T>
    T* try_get() const
    {
        std::lock_guard lock(m_mutex);
        auto found = m_values.find(std::type_index(typeid(T)));
        return found == m_values.end() ? nullptr : static_cast<T*>(found->second.get());
    }

private:
    mutable std::mutex m_mutex;
    std::map<std::type_index, std::shared_ptr<void>> m_values;
};

}  // namespace corvane::host

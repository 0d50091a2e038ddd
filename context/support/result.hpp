#pragma once

#include <string>
#include <utility>
#include <variant>

// Result and Error are the vocabulary of every layer (context, host, bridge, app), so they live in
// the top namespace rather than in the context layer's own, like the other helpers of this folder.
namespace corvane {

// An error travelling as a value: its message is the exact text a page or a fatal report shows.
struct Error {
    std::string message;

    explicit Error(std::string text)
        : message(std::move(text))
    {
    }
    // Prefixes the message, as in "Failed to setup app: " + cause.
    [[nodiscard]] Error context(std::string_view prefix) const
    {
        return Error(std::string(prefix) + message);
    }
    friend bool operator==(const Error&, const Error&) = default;
};

// Either a value or an Error. Small on purpose: has_value / value / error, plus TRY-style helpers.
template <typename T> class [[nodiscard]] Result {
public:
    Result(T value)
        : m_state(std::in_place_index<0>, std::move(value))
    {
    } // NOLINT(google-explicit-constructor)
    Result(Error error)
        : m_state(std::in_place_index<1>, std::move(error))
    {
    } // NOLINT(google-explicit-constructor)

    [[nodiscard]] bool has_value() const { return m_state.index() == 0; }
    explicit operator bool() const { return has_value(); }

    T& value() & { return std::get<0>(m_state); }
    const T& value() const& { return std::get<0>(m_state); }
    T&& value() && { return std::get<0>(std::move(m_state)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

    const Error& error() const& { return std::get<1>(m_state); }
    Error&& error() && { return std::get<1>(std::move(m_state)); }

private:
    std::variant<T, Error> m_state;
};

template <> class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error)
        : m_error(std::move(error))
        , m_failed(true)
    {
    } // NOLINT(google-explicit-constructor)

    [[nodiscard]] bool has_value() const { return !m_failed; }
    explicit operator bool() const { return has_value(); }
    const Error& error() const& { return m_error; }
    Error&& error() && { return std::move(m_error); }

private:
    Error m_error { "" };
    bool m_failed = false;
};

} // namespace corvane

// Returns early with the error of a failed Result; yields the value otherwise (GNU statement expression).
#define CORVANE_TRY(expression)                                                                              \
    __extension__({                                                                                          \
        auto corvane_try_result = (expression);                                                              \
        if (!corvane_try_result.has_value())                                                                 \
            return std::move(corvane_try_result).error();                                                    \
        std::move(corvane_try_result).value();                                                               \
    })

// Returns early with the error of a failed Result<void>.
#define CORVANE_CHECK(expression)                                                                            \
    do {                                                                                                     \
        auto corvane_check_result = (expression);                                                            \
        if (!corvane_check_result.has_value())                                                               \
            return std::move(corvane_check_result).error();                                                  \
    } while (false)

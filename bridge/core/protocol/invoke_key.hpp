#pragma once

#include "context/support/result.hpp"

#include <string>

namespace corvane::bridge {

// The per-run secret that proves a bridge request comes from a page that received the bridge
// scripts: 16 random bytes, Z85-encoded to 20 characters. It must never be logged or stored.
class InvokeKey {
public:
    static Result<InvokeKey> generate();

    const std::string& text() const { return m_text; }
    bool matches(std::string_view candidate) const;

private:
    explicit InvokeKey(std::string text)
        : m_text(std::move(text))
    {
    }
    std::string m_text;
};

} // namespace corvane::bridge

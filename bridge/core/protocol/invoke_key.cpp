#include "bridge/core/protocol/invoke_key.hpp"

#include "context/support/random_bytes.hpp"
#include "context/support/z85.hpp"

#include <array>
#include <cstdint>

namespace corvane::bridge {

Result<InvokeKey> InvokeKey::generate()
{
    std::array<std::uint8_t, 16> bytes {};
    CORVANE_CHECK(context::fill_random(bytes));
    return InvokeKey(*context::z85_encode(bytes));
}

bool InvokeKey::matches(std::string_view candidate) const
{
    // Constant-time comparison: the key is a secret.
    if (candidate.size() != m_text.size())
        return false;
    unsigned char difference = 0;
    for (std::size_t i = 0; i < m_text.size(); ++i)
        difference |= static_cast<unsigned char>(m_text[i] ^ candidate[i]);
    return difference == 0;
}

} // namespace corvane::bridge

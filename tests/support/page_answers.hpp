#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace corvane::testing {

// What a test page reports for a call whose promise was rejected with `text`.
inline nlohmann::json rejected(const std::string& text)
{
    return nlohmann::json { { "rejected", text } };
}

} // namespace corvane::testing

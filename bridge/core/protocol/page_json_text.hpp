#pragma once

#include "context/support/result.hpp"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

namespace corvane::bridge {

// A page's JSON arguments kept as the text they came in, once checked: well-formed and nested no
// deeper than the page limit, so every parse failure is found where the request is read. Building
// a tree of it costs far more than the text (16 bytes a number, four million of them for a 4 MiB
// image), so commands that read a large argument straight from the text ask for no tree.
class PageJsonText {
public:
    // Checks `bytes` as parse_page_json would, with the same failure texts, and keeps them.
    static Result<PageJsonText> check(std::vector<std::uint8_t> bytes);

    std::string_view text() const
    {
        return { reinterpret_cast<const char*>(m_bytes.data()), m_bytes.size() };
    }

    // The value the text holds. The text is checked, so only memory can run out here.
    nlohmann::json tree() const;

    friend bool operator==(const PageJsonText&, const PageJsonText&) = default;

private:
    explicit PageJsonText(std::vector<std::uint8_t> bytes)
        : m_bytes(std::move(bytes))
    {
    }

    std::vector<std::uint8_t> m_bytes;
};

} // namespace corvane::bridge

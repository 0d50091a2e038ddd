#include "bridge/core/protocol/page_json_text.hpp"

#include "bridge/core/protocol/bounded_json.hpp"

namespace corvane::bridge {

Result<PageJsonText> PageJsonText::check(std::vector<std::uint8_t> bytes)
{
    PageJsonText checked(std::move(bytes));
    CORVANE_CHECK(check_page_json(checked.text()));
    return checked;
}

nlohmann::json PageJsonText::tree() const
{
    return nlohmann::json::parse(text());
}

} // namespace corvane::bridge

/*
 * Accepts an integer within the table of kinds and casts it to the enum; otherwise the error lists
 * the valid numbers. The upper bound is the table's size, and the cast relies on the header's
 * static_assert that the table runs from 1 without gaps.
 */
#include "bridge/core/paths/directory_kind.hpp"

#include "bridge/core/protocol/json_text.hpp"

namespace corvane::bridge {

namespace {

std::string expected_numbers()
{
    std::string text = "expected one of: ";
    for (std::size_t number = 1; number <= k_directory_kinds.size(); ++number) {
        if (number > 1)
            text += ", ";
        text += std::to_string(number);
    }
    return text;
}

} // namespace

Result<DirectoryKind> ArgReader<DirectoryKind>::read(const nlohmann::json& value)
{
    if (!value.is_number_integer())
        return Error(invalid_type(value, "a directory number"));
    // A negative number becomes 0, which the range check refuses; the message still shows the
    // value as it was sent.
    bool negative = !value.is_number_unsigned() && value.get<std::int64_t>() < 0;
    std::uint64_t number = negative ? 0 : value.get<std::uint64_t>();
    if (number < 1 || number > k_directory_kinds.size())
        return Error("invalid value: " + compact_json(value) + ", " + expected_numbers());
    return static_cast<DirectoryKind>(number);
}

} // namespace corvane::bridge

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::bridge {

// window.__SHELL_INTERNALS__.runCallback(id, value) with `value_source` as it is: for values
// that are JavaScript but not JSON (a buffer built in the page).
std::string callback_script(std::uint32_t id, std::string_view value_source);

// The callback script that hands the JSON text `json` to callback `id`. A text longer than
// 10240 bytes that begins with "{" or "[" goes through JSON.parse of a string literal, which the
// page parses faster than a literal of that size. Text that is not valid JSON goes to
// `failure_id` instead, as the JSON parser's error text.
std::string json_callback_script(std::uint32_t id, std::uint32_t failure_id, std::string_view json);

// The callback script that hands `bytes` to callback `id` as a JSON array of numbers, which is
// valid JSON by construction and so needs no check.
std::string byte_array_callback_script(std::uint32_t id, const std::vector<std::uint8_t>& bytes);

// Byte values as a JSON array of numbers: "[1,2,3]".
std::string json_byte_array(const std::vector<std::uint8_t>& bytes);

} // namespace corvane::bridge

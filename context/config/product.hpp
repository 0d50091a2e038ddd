/*
 * Holds the product texts as compile-time constants.
 */
#pragma once

#include <string_view>

namespace corvane::context::product {

// The package identity compiled into the shell.
inline constexpr std::string_view name = "Corvane E-Commerce";
// Must stay a full major.minor.patch text: build_context() parses it and fails on something like
// "1.0".
inline constexpr std::string_view version = "1.0.3";
inline constexpr std::string_view identifier = "com.corvane.ecommerce";
inline constexpr std::string_view authors = "Corvane";
inline constexpr std::string_view description = "Corvane E-Commerce";
inline constexpr std::string_view package_name = "corvane-ecommerce";

} // namespace corvane::context::product

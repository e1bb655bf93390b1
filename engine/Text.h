#pragma once

#include <cstdint>
#include <string>

// Number-to-text conversions used on the instruments and in the reports.
// Always the C locale: "." is the decimal point, no digit grouping.

// Formats `value` by a pattern such as "##0.00", "0.00", "#.0", "#.00" or "#%".
// Digits after the point fix the number of decimals; "0"s before it the minimum
// number of integer digits (at least one digit is always shown); "%" multiplies
// by 100 and appends a percent sign. A value exactly half-way at the last shown
// decimal, read as its shortest decimal form, rounds away from zero.
std::string Format(double value, const std::string &pattern);

// Default conversion of a double: up to 7 significant digits, no trailing zeros.
std::string Str(double value);
// Default conversion of an integer.
std::string Str(std::int64_t value);
inline std::string Str(int value) { return Str(static_cast<std::int64_t>(value)); }

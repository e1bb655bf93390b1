/*
 * Turns doubles and integers into text for the instruments and reports, whatever the process
 * locale. Format reads the pattern into a decimal count and a minimum integer width. It writes the
 * value's magnitude as its shortest fixed decimal text and rounds that text digit by digit in
 * roundDecimal. It then pads the integer part and adds a sign and any percent sign last. Str gives
 * up to seven significant digits and trims trailing fraction zeros.
 */
#include "Text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace {

// Rounds the plain decimal text `digits` (no sign, may contain one '.') to
// `decimals` places, half-way away from zero, and returns integer and fraction.
void roundDecimal(const std::string &digits, int decimals, std::string &intPart, std::string &fracPart)
{
    const auto dot = digits.find('.');
    intPart = digits.substr(0, dot);
    fracPart = dot == std::string::npos ? std::string() : digits.substr(dot + 1);

    bool roundUp = false;
    if (static_cast<int>(fracPart.size()) > decimals) {
        // The first dropped digit decides, on the shortest text rather than the binary value:
        // "2.345" at two decimals sees '5' and becomes 2.35.
        roundUp = fracPart[static_cast<std::size_t>(decimals)] >= '5';
        fracPart.resize(static_cast<std::size_t>(decimals));
    }
    fracPart.append(static_cast<std::size_t>(decimals) - fracPart.size(), '0');

    // The carry runs over integer and fraction as one string: "9.996" at two decimals gives "999",
    // which turns into "000" with no digit left, so a '1' is prefixed and the split gives "10" and
    // "00".
    if (roundUp) {
        std::string all = intPart + fracPart;
        int i = static_cast<int>(all.size()) - 1;
        for (; i >= 0; --i) {
            if (all[static_cast<std::size_t>(i)] == '9') {
                all[static_cast<std::size_t>(i)] = '0';
            } else {
                ++all[static_cast<std::size_t>(i)];
                break;
            }
        }
        if (i < 0)
            all.insert(all.begin(), '1');
        intPart = all.substr(0, all.size() - static_cast<std::size_t>(decimals));
        fracPart = all.substr(all.size() - static_cast<std::size_t>(decimals));
    }
    // Leading zeros go, but a lone "0" stays, so a "#.0" pattern still shows one integer digit.
    const auto firstDigit = intPart.find_first_not_of('0');
    intPart = firstDigit == std::string::npos ? std::string("0") : intPart.substr(firstDigit);
}

} // namespace

std::string Format(double value, const std::string &pattern)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";

    const bool percent = pattern.find('%') != std::string::npos;
    if (percent)
        value *= 100.0;

    const auto dot = pattern.find('.');
    int decimals = 0;
    std::size_t minIntDigits = 0;
    // Only '0' and '#' count: each one after the point adds a decimal, and only a '0' before it
    // raises the minimum width, so "##0.00" gives 2 decimals and width 1.
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c != '0' && c != '#')
            continue;
        if (dot != std::string::npos && i > dot)
            ++decimals;
        else if (c == '0')
            ++minIntDigits;
    }

    // Shortest decimal text that reads back as the same double.
    std::array<char, 512> buf{};
    // The sign is written at the end instead; 512 bytes hold the fixed form of even the largest
    // double, whose integer part has 309 digits.
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(value), std::chars_format::fixed);
    const std::string digits(buf.data(), res.ptr);

    std::string intPart, fracPart;
    roundDecimal(digits, decimals, intPart, fracPart);
    if (intPart.size() < minIntDigits)
        intPart.insert(0, minIntDigits - intPart.size(), '0');

    // A negative value that rounds to all zeros, such as -0.001 with "0.00", prints "0.00" without
    // a minus sign.
    const bool zero = intPart.find_first_not_of('0') == std::string::npos
                      && fracPart.find_first_not_of('0') == std::string::npos;
    std::string out;
    if (value < 0 && !zero)
        out += '-';
    out += intPart;
    if (decimals > 0)
        out += '.' + fracPart;
    if (percent)
        out += '%';
    return out;
}

std::string Str(double value)
{
    if (value == 0.0)
        return "0";
    // Like printf's "%.7g", but always with a "." whatever the process locale.
    std::array<char, 64> buf{};
    // Past seven digits the text switches to an exponent: 12345678 gives "1.234568e+07".
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::general, 7);
    std::string s(buf.data(), res.ptr);
    // Drop trailing zeros of a fraction (but never inside an exponent).
    const auto e = s.find_first_of("eE");
    std::string mantissa = s.substr(0, e);
    const std::string exponent = e == std::string::npos ? std::string() : s.substr(e);
    // Only a mantissa with a point is trimmed, so "100" keeps its zeros; a point left bare is
    // removed as well.
    if (mantissa.find('.') != std::string::npos) {
        while (!mantissa.empty() && mantissa.back() == '0')
            mantissa.pop_back();
        if (!mantissa.empty() && mantissa.back() == '.')
            mantissa.pop_back();
    }
    return mantissa + exponent;
}

std::string Str(std::int64_t value)
{
    return std::to_string(value);
}

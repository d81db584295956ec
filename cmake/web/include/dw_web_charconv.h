#pragma once
// Emscripten 3.1's libc++ (13) has integer from_chars/to_chars only. The browser build gets the
// floating-point forms the game uses from the C library, with from_chars' rules kept: no leading
// space or '+', no hexadecimal, the C locale (the only one in a browser).
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace std {
namespace dw_web {
template <class T>
inline from_chars_result FloatFromChars(const char* first, const char* last, T& value) {
    const std::string text(first, last);
    const char* s = text.c_str();
    const char* digits = s + (*s == '-' ? 1 : 0);
    std::string kept = text;
    // "0x1" reads as 0 followed by "x1", as from_chars' general format does.
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
        kept = text.substr(0, static_cast<size_t>(digits - s) + 1);
    if (text.empty() || *s == '+' || *s == ' ' || (*s >= '\t' && *s <= '\r'))
        return {first, errc::invalid_argument};
    char* end = nullptr;
    errno = 0;
    const long double v = strtold(kept.c_str(), &end);
    if (end == kept.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - kept.c_str());
    if (errno == ERANGE) return {stop, errc::result_out_of_range};
    value = static_cast<T>(v);
    return {stop, errc()};
}
}  // namespace dw_web

inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return dw_web::FloatFromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return dw_web::FloatFromChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format,
                                int precision) {
    const int n = snprintf(first, static_cast<size_t>(last - first), "%.*f", precision, value);
    if (n < 0 || n >= last - first) return {last, errc::value_too_large};
    return {first + n, errc()};
}
}  // namespace std

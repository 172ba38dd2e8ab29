// Fixed-width text: the suite's records and structures hold texts in arrays of
// a set width, cut at the width and NUL-terminated. The width is taken from the
// destination array, so no call repeats it as a number.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace ll {

// Copies at most N - 1 characters of text into out and terminates it; a null
// text gives an empty one.
template <std::size_t N>
void CopyText(char (&out)[N], const char* text) {
    static_assert(N > 0);
    std::size_t n = 0;
    if (text)
        while (n + 1 < N && text[n]) {
            out[n] = text[n];
            ++n;
        }
    out[n] = 0;
}
template <std::size_t N>
void CopyText(char (&out)[N], std::string_view text) {
    static_assert(N > 0);
    const std::size_t n = text.size() < N - 1 ? text.size() : N - 1;
    std::memcpy(out, text.data(), n);
    out[n] = 0;
}

// A field of exactly `width` bytes inside a record: at most width characters,
// the rest NUL (a text of the full width has no terminator, as stored).
inline void PutField(void* field, std::size_t width, std::string_view text) {
    const std::size_t n = text.size() < width ? text.size() : width;
    std::memcpy(field, text.data(), n);
    std::memset(static_cast<char*>(field) + n, 0, width - n);
}
// The text of such a field: up to its first NUL or its whole width.
inline std::string_view GetField(const void* field, std::size_t width) {
    const auto* p = static_cast<const char*>(field);
    std::size_t n = 0;
    while (n < width && p[n]) ++n;
    return {p, n};
}

// A field exactly as wide as the characters of the text array it is read into
// or written from (N - 1): GetText reads it up to its first NUL and terminates
// out; PutText writes text's characters and pads the field with NUL.
template <std::size_t N>
void GetText(char (&out)[N], const void* field) {
    CopyText(out, GetField(field, N - 1));
}
template <std::size_t N>
void PutText(void* field, const char (&text)[N]) {
    PutField(field, N - 1, GetField(text, N - 1));
}

}  // namespace ll

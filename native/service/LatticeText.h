#pragma once
// UTF-8 and UTF-16 conversion shared by the service library and the SDK: native strings
// hold UTF-16 units, everything else crosses as UTF-8. Malformed input becomes U+FFFD.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace LatticeText {

// Each maximal ill-formed subsequence becomes one U+FFFD, as the runtime's own decoder does:
// a bad byte never takes the characters after it along (a lead byte followed by an ASCII
// letter gives U+FFFD and the letter). Overlong forms, surrogates and values past U+10FFFF
// are ill-formed.
inline std::u16string Utf8ToUtf16(const std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    const auto byteAt = [&](const std::size_t at) { return static_cast<unsigned char>(text[at]); };
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = byteAt(i);
        uint32_t code = 0xFFFD;
        std::size_t length = 1;
        std::size_t needed = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (c < 0x80) {
            code = c;
        } else if (c >= 0xC2 && c <= 0xDF) {
            needed = 1;
            code = c & 0x1Fu;
        } else if (c >= 0xE0 && c <= 0xEF) {
            needed = 2;
            code = c & 0x0Fu;
            if (c == 0xE0) low = 0xA0;
            if (c == 0xED) high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            needed = 3;
            code = c & 0x07u;
            if (c == 0xF0) low = 0x90;
            if (c == 0xF4) high = 0x8F;
        }
        if (needed > 0) {
            std::size_t taken = 0;
            while (taken < needed && i + 1 + taken < text.size()) {
                const unsigned char next = byteAt(i + 1 + taken);
                if (next < (taken == 0 ? low : 0x80) || next > (taken == 0 ? high : 0xBF)) break;
                code = (code << 6) | (next & 0x3Fu);
                ++taken;
            }
            length = 1 + taken;
            if (taken < needed) code = 0xFFFD;
        }
        i += length;
        if (code >= 0x10000) {
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
    }
    return out;
}

inline std::string Utf16ToUtf8(const std::u16string_view units) {
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        uint32_t code = units[i];
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
            code = 0x10000 + ((code - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (code >= 0xD800 && code < 0xE000) {
            code = 0xFFFD;
        }
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (code >> 18)));
            out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return out;
}

}  // namespace LatticeText

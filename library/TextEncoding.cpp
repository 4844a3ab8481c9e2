/*
 * Converts text between UTF-8, Windows-1252 and UTF-16, and compares and shortens UTF-8 text.
 * Apart from runs of plain ASCII, UTF-8 is read through DecodeUtf8, which moves the caller's
 * position and reports a broken byte as a negative number; the callers turn that into a question
 * mark, U+FFFD, a refusal or a value to compare. UTF-8 is written through AppendUtf8, which
 * replaces what cannot be encoded. One table serves both directions of the Windows-1252 mapping,
 * and no state is kept between calls.
 */
#include "TextEncoding.h"

#include <array>
#include <cstdint>

namespace halvo {
namespace {

// Code points of the bytes 0x80 to 0x9F; the rest of the set equals its code points.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char kReplacement = '?';
constexpr char32_t kReplacementCharacter = 0xFFFD;

// Gives -1 when the set has no byte for the code point. Code points 0x80 to 0x9F must be found in
// the table like any other: U+0081 gives 0x81, U+20AC gives 0x80, but U+0080 gives -1.
int ByteOfCodePoint(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<int>(c);
    }
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == c) {
            return static_cast<int>(0x80 + i);
        }
    }
    return -1;
}

// Decodes one character at `pos`, advancing it. A broken sequence consumes one byte and
// gives a negative number that still tells its byte: -1 - byte.
std::int32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    // Below zero for every byte, so it cannot be mistaken for a character, and different broken
    // bytes stay unequal in EqualIgnoringCase.
    const std::int32_t broken = -1 - static_cast<std::int32_t>(lead);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int length = 0;
    char32_t c = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        c = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        c = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        c = lead & 0x07;
        minimum = 0x10000;
    } else {
        // A continuation byte (0x80 to 0xBF) or 0xF8 and above cannot start a sequence.
        ++pos;
        return broken;
    }
    // Checked before the loop below, which reads up to text[pos + length - 1].
    if (pos + length > text.size()) {
        ++pos;
        return broken;
    }
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) {
            // Only the lead byte is given up, so a whole character behind it survives: C3 41 gives
            // a broken C3 and then "A".
            ++pos;
            return broken;
        }
        // Each following byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        c = (c << 6) | (next & 0x3F);
    }
    // The minimum refuses overlong forms: C0 80 would give 0, below 0x80. Leads F5 to F7 pass the
    // mask above and are caught here by the upper limit.
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++pos;
        return broken;
    }
    pos += length;
    return static_cast<std::int32_t>(c);
}

}  // namespace

void AppendUtf8(std::string& out, char32_t c) {
    // Replaced before the length is chosen, so that U+FFFD takes the three-byte branch.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        c = kReplacementCharacter;
    }
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        // U+20AC splits into 0x2, 0x02 and 0x2C, which gives E2 82 AC.
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string Windows1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        // Where char is signed, a byte such as 0x80 is negative and would miss the table's range
        // without this cast.
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b < 0xA0) {
            AppendUtf8(out, kHighControls[b - 0x80]);
        } else {
            AppendUtf8(out, b);
        }
    }
    return out;
}

std::string Utf8ToWindows1252(std::string_view text) {
    std::string out;
    // Enough for the whole result, as each byte put out uses up at least one byte of the text.
    out.reserve(text.size());
    AppendWindows1252(out, text);
    return out;
}

// The text must not be a view into out, whose buffer may move while it grows.
void AppendWindows1252(std::string& out, std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        // A run of ASCII is the same in both and is copied whole.
        std::size_t end = pos;
        while (end < text.size() && static_cast<unsigned char>(text[end]) < 0x80) {
            ++end;
        }
        out.append(text, pos, end - pos);
        pos = end;
        if (pos == text.size()) {
            break;
        }
        const std::int32_t c = DecodeUtf8(text, pos);
        const int b = c < 0 ? -1 : ByteOfCodePoint(static_cast<char32_t>(c));
        out.push_back(b < 0 ? kReplacement : static_cast<char>(b));
    }
}

// An empty text counts as UTF-8.
bool IsUtf8(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (DecodeUtf8(text, pos) < 0) {
            return false;
        }
    }
    return true;
}

namespace {

// Hands each character of the bytes to visit, U+FFFD for each byte of a broken sequence.
template <typename Visit>
void ForEachCharacter(std::string_view bytes, Visit visit) {
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::int32_t c = DecodeUtf8(bytes, pos);
        visit(c < 0 ? kReplacementCharacter : static_cast<char32_t>(c));
    }
}

}  // namespace

// Well-formed input comes out byte for byte the same, since the decoder accepts only the shortest
// form. A broken byte grows to three, EF BF BD, so the result can outgrow the reserved size.
std::string ReplaceBrokenUtf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    ForEachCharacter(bytes, [&text](char32_t c) { AppendUtf8(text, c); });
    return text;
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string units;
    units.reserve(text.size());
    ForEachCharacter(text, [&units](char32_t c) {
        if (c >= 0x10000) {
            // The 20 bits left are shared between two units: U+1F600 leaves 0xF600, which gives
            // D83D and DE00.
            c -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(c));
        }
    });
    return units;
}

std::string Utf16ToUtf8(std::u16string_view units) {
    std::string text;
    text.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        // A surrogate without its partner fails this test, keeps its value and becomes U+FFFD in
        // AppendUtf8.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        }
        AppendUtf8(text, c);
    }
    return text;
}

unsigned char LowerCase1252(unsigned char byte) {
    // 0xD7 is the multiplication sign and 0xF7 the division sign, so the two are no letter pair.
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7)) {
        return static_cast<unsigned char>(byte + 0x20);
    }
    switch (byte) {
        case 0x8A:  // Š
        case 0x8C:  // Œ
        case 0x8E:  // Ž
            return static_cast<unsigned char>(byte + 0x10);
        // Its small letter is 0xFF, which neither of the two distances above would reach.
        case 0x9F:  // Ÿ
            return 0xFF;
        default:
            return byte;
    }
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    // Characters outside the set keep their own code, so two of them never fold together.
    auto fold = [](std::int32_t c) -> std::int32_t {
        const int byte = c < 0 ? -1 : ByteOfCodePoint(static_cast<char32_t>(c));
        if (byte < 0) {
            return c;
        }
        const unsigned char lower = LowerCase1252(static_cast<unsigned char>(byte));
        // Back to the code point, because the byte alone could collide with a character outside
        // the set: Š folds to byte 0x9A, and U+009A, which has no byte, keeps the code 0x9A.
        return lower >= 0x80 && lower < 0xA0
                   ? static_cast<std::int32_t>(kHighControls[lower - 0x80])
                   : lower;
    };
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (fold(DecodeUtf8(a, i)) != fold(DecodeUtf8(b, j))) {
            return false;
        }
    }
    // One text may be only the beginning of the other, so both must be used up.
    return i == a.size() && j == b.size();
}

std::string CutForMessage(std::string_view text) {
    constexpr std::size_t kLongest = 200;
    constexpr std::string_view kEllipsis = "\xE2\x80\xA6";
    // No more bytes than that are no more characters either.
    if (text.size() <= kLongest) {
        return std::string(text);
    }
    std::size_t end = 0;
    for (std::size_t count = 0; count < kLongest && end < text.size(); ++count) {
        (void)DecodeUtf8(text, end);
    }
    // Reached with more than 200 bytes but no more than 200 characters, as with 150 times "é" in
    // 300 bytes.
    if (end == text.size()) {
        return std::string(text);
    }
    std::string cut(text.substr(0, end));
    cut += kEllipsis;
    return cut;
}

}  // namespace halvo

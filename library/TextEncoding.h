// The Windows-1252 character set of the system's files: texts are UTF-8 in memory and
// one byte per character on disk, converted at the file boundary; letter case of the
// characters the set holds, and the length of a file's text quoted in a message.
#pragma once

#include <string>
#include <string_view>

namespace halvo {

// Every byte becomes its character; the five bytes the set leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) become the control characters of the same code, so any byte
// sequence survives a round trip.
std::string Windows1252ToUtf8(std::string_view bytes);

// Every character becomes its byte. A character outside the set, and every byte of a
// broken UTF-8 sequence, becomes "?", as the platform's conversion to its code page
// makes it.
std::string Utf8ToWindows1252(std::string_view text);
// The same appended to out.
void AppendWindows1252(std::string& out, std::string_view text);

// Whether the bytes are UTF-8: no broken or overlong sequence, no surrogate, nothing
// beyond U+10FFFF.
bool IsUtf8(std::string_view text);

// UTF-8 in memory, for the texts kept in other encodings (the settings file's escaped
// names are UTF-16 code units). A broken sequence, a surrogate or a code point beyond
// U+10FFFF becomes U+FFFD, one for every byte of a broken sequence.
std::string ReplaceBrokenUtf8(std::string_view bytes);
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view units);
// The code point appended to out as UTF-8.
void AppendUtf8(std::string& out, char32_t c);

// Letter case of one byte of the set (A-Z, the accented letters, Š, Œ, Ž and Ÿ);
// other bytes are returned unchanged.
unsigned char LowerCase1252(unsigned char byte);

// Whether two UTF-8 texts are equal when the letter case of the set's characters is
// ignored; characters outside the set must match exactly.
bool EqualIgnoringCase(std::string_view a, std::string_view b);

// A text read from a file as a message quotes it: the text itself up to 200 characters,
// else its first 200 and "…", so that a damaged line never fills a message box. A
// character is never cut; each byte of a broken sequence counts as one.
std::string CutForMessage(std::string_view text);

}  // namespace halvo

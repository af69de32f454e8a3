/*
 * Turns byte vectors into hex text and back, and appends one vector to another. Reading is strict:
 * fromHex reports a malformed text with nullopt, and hexBytes turns that into an exception for
 * callers that hold fixed texts.
 */
#include "Bytes.h"

#include <stdexcept>

namespace qb::sim {

std::string toHex(const Bytes &bytes)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 3);
    for (const std::uint8_t b : bytes) {
        if (!text.empty())
            text += ' ';
        text += digits[b >> 4];
        text += digits[b & 0x0F];
    }
    return text;
}

namespace {

// -1 marks a character that is no hex digit; fromHex tests for it before combining the two halves.
int nibble(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

std::optional<Bytes> fromHex(std::string_view text)
{
    Bytes bytes;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        if (i + 1 >= text.size())
            return std::nullopt;
        const int high = nibble(text[i]);
        const int low = nibble(text[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // A pair must end at a blank or at the end of the text, so "FE FE" reads as two bytes and
        // "FEFE" is refused. Extra blanks are skipped, and an empty text gives no bytes.
        if (i + 2 < text.size() && text[i + 2] != ' ')
            return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
        i += 2;
    }
    return bytes;
}

Bytes hexBytes(std::string_view text)
{
    auto bytes = fromHex(text);
    if (!bytes)
        throw std::invalid_argument("not a hex byte text: " + std::string(text));
    return *bytes;
}

void append(Bytes &a, const Bytes &b)
{
    a.insert(a.end(), b.begin(), b.end());
}

void append(Bytes &a, std::initializer_list<std::uint8_t> b)
{
    a.insert(a.end(), b.begin(), b.end());
}

} // namespace qb::sim

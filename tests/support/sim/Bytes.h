#pragma once
// Byte strings as they travel on the CI-V line, and their text form "FE FE 70 00 03 FD".

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qb::sim {

using Bytes = std::vector<std::uint8_t>;

// Upper-case hexadecimal pairs separated by single blanks; empty for no bytes.
std::string toHex(const Bytes &bytes);

// Reads blank-separated hexadecimal pairs ("fe fe 70 00 03 fd" as well); nullopt on anything else.
std::optional<Bytes> fromHex(std::string_view text);

// Bytes from a hex text that the caller knows to be well formed (test tables, factory data).
Bytes hexBytes(std::string_view text);

// Appends the bytes of b to a.
void append(Bytes &a, const Bytes &b);
void append(Bytes &a, std::initializer_list<std::uint8_t> b);

} // namespace qb::sim

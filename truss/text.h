// Character columns of UTF-8 text.
//
// Fields of the records are measured in characters, not bytes, so that a
// title such as "Título" takes six columns. Old data files may still hold
// single-byte code-page text; a byte that does not belong to a well-formed
// UTF-8 sequence counts as one character of its own and is kept unchanged.
#ifndef TRUSS_TEXT_H_
#define TRUSS_TEXT_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace truss {

// Number of characters in `s`.
std::size_t char_count(std::string_view s);

// Bytes taken by the first `n` characters of `s` (all of `s` if it has
// fewer characters).
std::size_t char_prefix_bytes(std::string_view s, std::size_t n);

// The first `n` characters of `s`, blank-padded to exactly `n` characters.
std::string fit_chars(std::string_view s, std::size_t n);

}  // namespace truss

#endif  // TRUSS_TEXT_H_

// Character counting over UTF-8 that tolerates stray single-byte text.
#include "format/text.h"

namespace truss {

std::string fit_chars(std::string_view s, std::size_t n) {
  const std::size_t bytes = char_prefix_bytes(s, n);
  std::string out(s.substr(0, bytes));
  out.append(n - char_count(out), ' ');
  return out;
}

}  // namespace truss

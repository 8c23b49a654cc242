// Fuzz target: the list-directed reader over records cut from the input.
//
// The first byte lays out the destinations of each read (how many, and
// which are integers); the rest, split at line ends, is the records. Reads
// go on until the records run out. Every number the reader accepts is
// checked against an independent reading of the same text.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "channels/list_input.h"
#include "platform/io_error.h"

namespace {

class Records final : public truss::RecordSource {
 public:
  explicit Records(std::string_view text) {
    std::size_t start = 0;
    while (start <= text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string_view::npos) end = text.size();
      lines_.emplace_back(text.substr(start, end - start));
      start = end + 1;
    }
  }
  std::string_view next_record() override {
    if (next_ >= lines_.size()) throw truss::IoError(truss::IoErrorKind::kHardData, "end");
    return lines_[next_++];
  }

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
};

// A whole number is taken exactly when it is a sign and digits that fit
// 32 bits, and refused otherwise.
void check_integer(std::string_view text) {
  std::int32_t value = 0;
  const bool taken = truss::parse_integer(text, value);
  std::string_view digits = text;
  bool negative = false;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  bool fits = !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
  std::int64_t wide = 0;
  if (fits) {
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), wide);
    if (negative) wide = -wide;
    fits = error == std::errc() && wide >= INT32_MIN && wide <= INT32_MAX;
  }
  if (taken != fits || (taken && value != wide)) std::abort();
}

bool same_bits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// An accepted real is finite; it is refused only when it is no number at
// all or too large for single precision. The short ways of reading it, on
// its own and as the value of a record, give what the general conversion
// gives.
void check_real(std::string_view text) {
  float value = 0.0f;
  const bool taken = truss::parse_real(text, value);
  if (taken && !std::isfinite(value)) std::abort();
  float general = 0.0f;
  if (truss::parse_real_general(text, general) != taken || (taken && !same_bits(value, general))) {
    std::abort();
  }
  if (text.find_first_of("*'\"(\r") != std::string_view::npos) return;  // not one value
  Records record(text);
  float read = -7.0f;
  try {
    truss::read_list(record, std::vector<truss::ListItem>{truss::item(read)});
  } catch (const truss::IoError&) {
    if (taken) std::abort();
    return;
  }
  if (!taken || !same_bits(read, value)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned layout = data[0];
  const std::size_t count = 1 + (layout & 7);  // 1 to 8 destinations
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find_first_of(" \t,\n/", start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start && end - start < 64) {
      check_integer(text.substr(start, end - start));
      check_real(text.substr(start, end - start));
    }
    start = end + 1;
  }

  Records records(text);
  for (;;) {
    std::int32_t integers[8];
    float reals[8];
    std::vector<truss::ListItem> items;
    for (std::size_t i = 0; i < count; ++i) {
      integers[i] = -7;
      reals[i] = -7.0f;
      // Bits 3 to 7 pick the kinds; the rest repeat the pattern.
      const bool integer = (layout >> (3 + i % 5)) & 1;
      items.push_back(integer ? truss::item(integers[i]) : truss::item(reals[i]));
    }
    try {
      truss::read_list(records, items);
    } catch (const truss::IoError& error) {
      if (error.detail() == "end") break;
      continue;  // a refused value: the next read starts on the next record
    }
    for (std::size_t i = 0; i < count; ++i) {
      if (!std::isfinite(reals[i])) std::abort();
    }
  }
  return 0;
}

// List-directed input: numbers read free-form from one or more records.
//
// Values are separated by blanks, tabs, a comma or the end of a line;
// "r*v" repeats a value, "r*" and an empty place between commas are null
// values that leave their destination unchanged, and "/" ends the read with
// the remaining destinations untouched. Each read starts on a new record and
// drops what is left of its last one.
#ifndef TRUSS_LIST_INPUT_H_
#define TRUSS_LIST_INPUT_H_

#include <cstdint>
#include <span>

#include "truss/format.h"

namespace truss {

// One destination of a list-directed read.
struct ListItem {
  enum class Kind { kInteger, kReal };
  Kind kind;
  void* target;
  bool* given = nullptr;  // if set, made true when a value (not a null) is stored
};

inline ListItem item(std::int32_t& destination) {
  return {ListItem::Kind::kInteger, &destination};
}
// The same, telling a value given from a null value through `given`.
inline ListItem item(std::int32_t& destination, bool& given) {
  return {ListItem::Kind::kInteger, &destination, &given};
}
inline ListItem item(float& destination) {
  return {ListItem::Kind::kReal, &destination};
}

// Fills `items` from records of `source`. Throws IoError: "Data format" for
// a value that is not a number of the destination's kind or does not fit a
// 32-bit integer or a single-precision real, "List directed" for a bad
// repeat count; the source throws at the end of the data.
void read_list(RecordSource& source, std::span<const ListItem> items);

// The number rules, exposed for their tests. Return false when `text` is
// not such a number or does not fit.
bool parse_integer(std::string_view text, std::int32_t& value);
bool parse_real(std::string_view text, float& value);

}  // namespace truss

#endif  // TRUSS_LIST_INPUT_H_

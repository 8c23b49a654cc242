// List-directed input: numbers read free-form from one or more records.
//
// Values are separated by blanks, tabs, a comma or the end of a line;
// "r*v" repeats a value, "r*" and an empty place between commas are null
// values that leave their destination unchanged, and "/" ends the read with
// the remaining destinations untouched. Each read starts on a new record and
// drops what is left of its last one.
#ifndef CHANNELS_LIST_INPUT_H_
#define CHANNELS_LIST_INPUT_H_

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "format/format.h"

namespace truss {

// One destination of a list-directed read.
struct ListItem {
  enum class Kind { kInteger, kReal };
  Kind kind;
  void* target;
  bool* given = nullptr;  // if set, made true when a value (not a null) is stored
};

inline ListItem item(std::int32_t& destination) { return {ListItem::Kind::kInteger, &destination}; }
// The same, telling a value given from a null value through `given`.
inline ListItem item(std::int32_t& destination, bool& given) {
  return {ListItem::Kind::kInteger, &destination, &given};
}
inline ListItem item(float& destination) { return {ListItem::Kind::kReal, &destination}; }

// What the values of one read are, for messages: one name per destination
// ("la coordenada y del nodo %"), the last standing for any further ones.
// A "%" stands for `number`, or without it for the record's first value as
// written (the records that carry their own node or member number).
struct ListNames {
  std::span<const char* const> names;
  std::optional<std::int64_t> number = std::nullopt;

  // The name of destination `index` (from 0); empty when there are no names.
  std::string name_of(std::size_t index, std::string_view first_value) const;
};

// What a read left of its last record: the record, and the values after the
// last one it took (empty when none is left, or a "/" ended the read).
struct ListRest {
  std::string_view record;
  std::string_view unused;
  // Of a read whose record a later read goes on with: the value a comma
  // between two digits ended, with what follows the comma, for that read
  // to judge ("4000,5"); else empty.
  std::string comma_split = {};
};

// Fills `items` from records of `source`; a record that cannot be read
// stores nothing. Throws IoError: "Data format" for a value that is not a
// number of the destination's kind or does not fit a 32-bit integer or a
// single-precision real, or for a comma between two digits ("4000,5") that
// separated values of a read whose last record still has values unread (a
// decimal comma, most likely: read as one, the record would give other
// values), "List directed" for a bad repeat count (the detail
// quotes the value and says why, in the programs' Spanish); the source
// throws at the end of the data. Each error carries the name of the
// destination being filled as `expected`.
// With `record_goes_on` a later read takes the rest of the last record
// (read_list_after): a comma between two digits is not judged here but
// handed on in `comma_split`.
ListRest read_list(RecordSource& source, std::span<const ListItem> items,
                   const ListNames& names = {}, bool record_goes_on = false);

// The refusal of a comma between two digits that ended `split` while the
// record still had `unused` values.
[[noreturn]] void refuse_decimal_comma(std::string_view split, std::string_view unused);

// A value as messages show it: quoted, cut short, with control bytes
// written as \xNN.
std::string quoted(std::string_view text);

// The number rules, exposed for their tests. Return false when `text` is
// not such a number or does not fit.
bool parse_integer(std::string_view text, std::int32_t& value);
bool parse_real(std::string_view text, float& value);
// The same by the general conversion alone, without the fast path of
// short numbers that parse_real (and a read) tries first.
bool parse_real_general(std::string_view text, float& value);

}  // namespace truss

#endif  // CHANNELS_LIST_INPUT_H_

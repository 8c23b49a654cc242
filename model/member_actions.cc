// The index of the actions along members.
#include <cstdint>

#include "model/element.h"
#include "model/variant.h"

namespace truss {

// Gathers the load tables into one MemberActions and, where loads can act along members, has an
// index built over the rows that hold them. A separate table of member loads goes first, then the
// load table for types 3 and 4; with neither, `rows` keeps its default.
MemberActions index_member_actions(const Word* loads, std::int32_t load_type,
                                   std::int32_t load_records, const Word* member_loads,
                                   std::int32_t member_load_count, std::int32_t members) {
  const Variant& v = variant();
  MemberActions actions{loads, load_type, load_records, member_loads, member_load_count};
  ActionIndex& index = action_index();
  if (v.member_load_row_words > 0) {
    index.build(member_loads, v.member_load_row_words, member_load_count, members);
  } else if (v.has_load_types && (load_type == 3 || load_type == 4)) {
    index.build(loads, v.load_row_words, load_records, members);
  } else {
    return actions;
  }
  actions.rows = &index;
  return actions;
}

}  // namespace truss

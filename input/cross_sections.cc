// Cross-sections: area and modulus, and which members have each.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "channels/channel_numbers.h"
#include "channels/data_error.h"
#include "channels/io_statements.h"
#include "input/dialogue.h"
#include "input/structure_input.h"
#include "model/partition.h"
#include "model/variant.h"

namespace truss {
namespace {

// Reads how many cross-sections there are, then for each one its properties and the members that
// have it, and stores a section number per member. LEEMAT makes one pass over a data file; at the
// keyboard it shows the table and repeats the whole entry as long as a change is wanted. A member
// in several lists ends with the last section naming it, and g_listed collects such cases for a
// console warning. check_members works on the stored tables alone and refuses a problem whose
// members lack nodes or a section.
constexpr Format kHeading =
    R"f((///,5x,'PROPIEDADES GEOMETRICAS DE LOS ELEMENTOS',          /,5x,'Introduzca las propiedades geométricas como se indica:',    /,5x,'Primero, introduzca cuantas secciones transversales ',      /,5x,'diferentes existen entre los miembros del marco: ',\))f"_fmt;
constexpr Format kEachSection =
    R"f((/,5x,                                                      'Para cada sección proporcione la siguiente información : ',/))f"_fmt;
constexpr Format kCountPrompt = "(5x,'Número de elementos que tienen dicha sección : ')"_fmt;
constexpr Format kListPrompt =
    "(5x,'Identificación de los elementos que tienen dicha sección : ')"_fmt;
constexpr Format kRow = "(7x,i3,6x,e12.5,6x,e12.5,6x,e12.5)"_fmt;
constexpr Format kQuestion =
    R"f((//,5x,'Estas son los propiedades que introdujo;',          ,/,       5x,'Desea hacer un cambio ? (s/n) :',\))f"_fmt;

// Room of the member list of one section.
constexpr std::int32_t kListRoom = 200;

// Room of one row: the member and its section's properties.
constexpr int kMaxProperties = kMaxSectionProperties;

// A row of the member and its properties, all 0 as yet.
template <std::size_t... K>
std::array<Value, 1 + sizeof...(K)> zero_row(std::int32_t member, std::index_sequence<K...>) {
  // Each index in K yields one 0.0f: for K = 0, 1, 2 and member 7 the row is {7, 0, 0, 0}.
  return {Value(member), ((void)K, Value(0.0f))...};
}

const char* const kCountName[] = {"el número de secciones"};
const char* const kMembersName[] = {"el número de elementos de la sección %"};
const char* const kListName[] = {"un elemento de la sección %"};

constexpr Format kNamedTwice = "(5x,a)"_fmt;

// Which lists of one entry of the sections named each member: the last
// section that named it (0 before any) and the section it had before the
// last one that moved it (0 while no list moved it). Kept per entry, so a
// list entered anew at the keyboard is judged by itself.
struct ListedSections {
  // Indexed by member, 1 to the members of the problem (which the
  // partition has already found to fit the work array).
  std::vector<std::int32_t> last;
  std::vector<std::int32_t> before;

  void start(std::int32_t elements) {
    // One place more than the members, so that member e sits at index e; refilling with 0 also
    // wipes the marks of an earlier entry.
    last.assign(static_cast<std::size_t>(elements) + 1, 0);
    before.assign(static_cast<std::size_t>(elements) + 1, 0);
  }
  void name(std::int32_t member, std::int32_t section) {
    const auto m = static_cast<std::size_t>(member);
    if (m >= last.size()) return;
    // Naming a member twice for the same section is no conflict. Lists 1, 2, 2 give before 1 and
    // last 2; lists 1, 2, 3 give before 2 and last 3, so the warning names the last two.
    if (last[m] != 0 && last[m] != section) before[m] = last[m];
    last[m] = section;
  }
  // Tells on the console, once per member, which members two lists named.
  void warn(std::int32_t elements) const {
    for (std::size_t e = 1; e <= static_cast<std::size_t>(elements) && e < last.size(); ++e) {
      if (before[e] == 0) continue;
      write(kConsoleUnit, kNamedTwice,
            {"AVISO: el elemento " + std::to_string(e) + " figura en las listas de las secciones " +
             std::to_string(before[e]) + " y " + std::to_string(last[e]) +
             "; queda con la sección " + std::to_string(last[e]) + "."});
    }
  }
};
// Shared by the passes of LEEMAT, which must call start before the first name of each pass and
// warn after the last.
ListedSections g_listed;

void write_table(int unit, const RealVector& properties, const IntVector& section_of,
                 std::int32_t sections, std::int32_t elements) {
  const Variant& v = variant();
  const int per_section = v.section_properties;
  write(unit, v.input.properties_heading);
  for (std::int32_t e = 1; e <= elements; ++e) {
    std::int32_t s = section_of(e);
    // Keeps the property index inside the sections read; a member with 0 or a number above the
    // count is shown without properties.
    if (s >= 1 && s <= sections) {
      auto row = zero_row(e, std::make_index_sequence<kMaxProperties>{});
      for (int p = 1; p <= per_section; ++p) {
        // Sections lie one after another, per_section values each: with 2 properties, section 3
        // begins at 2 * (3 - 1) + 1 = 5. The product is taken in 64 bits, so a large count cannot
        // overflow it.
        row[static_cast<std::size_t>(p)] = properties(std::int64_t{per_section} * (s - 1) + p);
      }
      write(unit, kRow,
            std::span<const Value>(row.data(), static_cast<std::size_t>(1 + per_section)));
    } else {
      write(unit, kRow, {e});  // no section yet: nothing to show beside it
    }
  }
}

}  // namespace

void LEEMAT(Word* properties_first, Word* element_sections, std::int32_t& sections,
            std::int32_t elements) {
  Routine routine("LEEMAT");
  RealVector properties(properties_first);
  IntVector section_of(element_sections);
  std::array<std::int32_t, kListRoom> list{};
  const int per_section = variant().section_properties;

  for (;;) {
    // The count is judged only after a successful read. The upper limit -1 means none, and 0 is
    // accepted: the loop over the sections is then skipped.
    do {
      if (input_mode == 0) write(kConsoleUnit, kHeading);
    } while (!read_values({item(sections)}, {kCountName}) ||
             !accept_count(sections, 0, -1, "Número de secciones"));
    // Hands the count to the partition before any property is stored in the table.
    partition_sections(sections);
    g_listed.start(elements);
    if (input_mode == 0) write(kConsoleUnit, kEachSection);

    for (std::int32_t k = 1; k <= sections; ++k) {
      std::array<ListItem, kMaxProperties> values;
      for (int p = 1; p <= per_section; ++p) {
        // The items point into the table itself, so the values read land there without a copy.
        values[static_cast<std::size_t>(p - 1)] =
            item(properties(std::int64_t{per_section} * (k - 1) + p));
      }
      do {
        if (input_mode == 0) write(kConsoleUnit, variant().input.properties_prompt);
      } while (!read_values(
          std::span<const ListItem>(values.data(), static_cast<std::size_t>(per_section)),
          {variant().input.property_names, k}));
      // Set to 0 for each section, so a null count does not repeat that of the section before. The
      // limit kListRoom keeps the list within its arrays.
      std::int32_t members = 0;
      do {
        if (input_mode == 0) write(kConsoleUnit, kCountPrompt);
      } while (!read_values({item(members)}, {kMembersName, k}) ||
               !accept_count(members, 0, kListRoom,
                             "Número de elementos de la sección " + std::to_string(k)));
      bool listed = false;
      while (!listed) {
        if (input_mode == 0) write(kConsoleUnit, kListPrompt);
        std::array<ListItem, kListRoom> items;
        for (std::int32_t m = 0; m < members; ++m) {
          // Clears what an earlier section or try left: a null entry then stays 0 and is refused
          // as outside 1 to `elements`, instead of naming an old member again.
          list[static_cast<std::size_t>(m)] = 0;
          items[static_cast<std::size_t>(m)] = item(list[static_cast<std::size_t>(m)]);
        }
        listed =
            read_values(std::span<const ListItem>(items.data(), static_cast<std::size_t>(members)),
                        {kListName, k});
        // Stops at the first number refused, so one message is shown and the whole list is asked
        // for again.
        for (std::int32_t m = 0; m < members && listed; ++m) {
          listed = accept_number(list[static_cast<std::size_t>(m)], 1, elements, "Elemento");
        }
      }
      // Runs only once the whole list has passed, so a refused list moves no member.
      for (std::int32_t m = 0; m < members; ++m) {
        section_of(list[static_cast<std::size_t>(m)]) = k;
        g_listed.name(list[static_cast<std::size_t>(m)], k);
      }
    }

    // Placed before the exit for data files, so that their runs show the warning too.
    g_listed.warn(elements);
    if (input_mode == 1) break;
    write_table(kConsoleUnit, properties, section_of, sections, elements);
    if (!wants_change(kQuestion)) break;
    announce_anew();
  }

  write_table(kOutputUnit, properties, section_of, sections, elements);
}

// Gathers the numbers of all members at fault before refusing, so one message can name them
// together: members 2 and 5 give " 2 5".
void check_members(Word* connectivity, Word* element_sections, std::int32_t elements,
                   std::int32_t sections) {
  IntTable ends(connectivity, elements);
  IntVector section_of(element_sections);
  std::string unnamed;
  std::string without_section;
  for (std::int32_t e = 1; e <= elements; ++e) {
    // Accepted nodes are at least 1, so a pair of zeros marks a member that no record filled. This
    // relies on the table holding 0 before CONECT reads.
    if (ends(e, 1) == 0 && ends(e, 2) == 0) unnamed.append(" ").append(std::to_string(e));
    std::int32_t s = section_of(e);
    if (s < 1 || s > sections) without_section.append(" ").append(std::to_string(e));
  }
  if (!unnamed.empty()) {
    refuse_problem("los datos no definen los elementos" + unnamed +
                   " (sus nodos quedaron en 0 y 0)");
  }
  if (!without_section.empty()) {
    refuse_problem("los elementos" + without_section +
                   " no tienen una sección transversal definida");
  }
}

}  // namespace truss

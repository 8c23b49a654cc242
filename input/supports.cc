// Supported nodes: restraint codes and, where supports may be inclined, inclinations.
#include <cmath>
#include <limits>
#include <span>
#include <vector>

#include "channels/channel_numbers.h"
#include "channels/io_statements.h"
#include "input/dialogue.h"
#include "input/structure_input.h"
#include "model/input_texts.h"
#include "model/variant.h"

namespace truss {
namespace {

constexpr Format kHeading =
    R"f((///,5x,'NODOS CON SOPORTE (APOYOS)',                        /,5x,'Introduzca las condiciones de apoyo como se indica:',       /,5x,'Primero, introduzca el número de nodos que tengan soporte', /,5x,'de cualquier tipo: ',\))f"_fmt;
constexpr Format kRecordsHeading =
    R"f((/,5x,'A continuación, introduzca para cada soporte la',    /,5x,'siguiente información ( 1 = restringido, 0 = libre) :',/))f"_fmt;
constexpr Format kQuestion =
    R"f((//,5x,'Estos son los soportes que introdujo;',             ,/,       5x,'Desea hacer un cambio ? (s/n) :',\))f"_fmt;

const char* const kCountName[] = {"el número de nodos con soporte"};

// The stiffness of a restrained direction: the single-precision 1.0E16.
constexpr float kSupportStiffness = 1.0E16f;

struct Tables {
  RealTable codes;
  RealTable xyz;
  const InputTexts& texts;
  int ndof;
  bool inclined;  // an inclination per node, after the codes
  // Reals of a support record after its node number.
  int values() const { return ndof + (inclined ? 1 : 0); }
};

constexpr int kMaxValues = kMaxComponents + 1;  // the codes and an inclination

// Reads one support record into the row its node number names; a null
// value leaves what that row held.
bool read_support(const Tables& t, std::int32_t nodes) {
  // NaN marks a value not given: an item that the read leaves alone is still NaN afterwards and is
  // skipped below.
  constexpr float kNull = std::numeric_limits<float>::quiet_NaN();
  // Starts outside 1..nodes, so a node number left null cannot pass for a node.
  std::int32_t n = std::numeric_limits<std::int32_t>::min();
  float v[kMaxValues];
  ListItem items[1 + kMaxValues];
  items[0] = item(n);
  for (int k = 0; k < kMaxValues; ++k) {
    v[k] = kNull;
    items[1 + k] = item(v[k]);
  }
  // Only the first 1 + values() items are offered: with two codes and an inclination, four items.
  if (!read_values(std::span<const ListItem>(items, static_cast<std::size_t>(1 + t.values())),
                   {t.texts.support_names})) {
    return false;
  }
  // Must come before the stores below, which use n as a row.
  if (!accept_number(n, 1, nodes, "Nodo con soporte")) return false;
  // A code is a switch: 0.5 would show as free and hold, -1 pull.
  for (int j = 0; j < t.ndof; ++j) {
    if (!std::isnan(v[j]) && !accept_code(v[j], t.texts.code_names[static_cast<std::size_t>(j)])) {
      return false;
    }
  }
  // A node named in two records keeps, for each null value of the second, what the first one gave.
  for (int j = 0; j < t.values(); ++j) {
    if (std::isnan(v[j])) continue;
    // With ndof 2 and inclined supports, j = 0 and 1 go to code columns 1 and 2, and j = 2 to the
    // inclination.
    if (j < t.ndof) {
      t.codes(n, j + 1) = v[j];
    } else {
      t.xyz(n, 3) = v[j];
    }
  }
  return true;
}

// Lists supports by node number, not in the order entered. A node whose codes are all zero is left
// out, even if a record named it or gave it an inclination.
void write_table(int unit, const Tables& t, const InputTexts& texts, std::int32_t nodes) {
  write(unit, texts.support_table_heading);
  for (std::int32_t n = 1; n <= nodes; ++n) {
    bool supported = false;
    for (int j = 1; j <= t.ndof; ++j) supported = supported || t.codes(n, j) != 0.0f;
    if (!supported) continue;
    std::vector<Value> row(static_cast<std::size_t>(1 + t.values()), Value(0.0f));
    row[0] = n;
    for (int j = 1; j <= t.ndof; ++j) row[static_cast<std::size_t>(j)] = t.codes(n, j);
    if (t.inclined) row[static_cast<std::size_t>(t.ndof + 1)] = t.xyz(n, 3);
    write(unit, texts.support_row, std::span<const Value>(row));
  }
}

}  // namespace

void RESOR1(Word* coordinates, Word* restraint_codes, std::int32_t nodes) {
  Routine routine("RESOR1");
  const Variant& v = variant();
  const InputTexts& texts = v.input;
  const Tables t{RealTable(restraint_codes, nodes), RealTable(coordinates, nodes), texts, v.ndof(),
                 v.inclined_supports};

  for (;;) {
    // Each pass starts from cleared tables, so a correction means entering the whole section again
    // and no restraint of the previous pass survives.
    for (std::int32_t n = 1; n <= nodes; ++n) {
      for (int j = 1; j <= t.ndof; ++j) t.codes(n, j) = 0.0f;
      if (t.inclined) t.xyz(n, 3) = 0.0f;
    }
    std::int32_t supported = 0;
    do {
      if (input_mode == 0) write(kConsoleUnit, kHeading);
    } while (!read_values({item(supported)}, {kCountName}) ||
             !accept_count(supported, 0, -1, "Número de nodos con soporte"));
    if (input_mode == 0) write(kConsoleUnit, kRecordsHeading);
    // Counts records, not distinct nodes: a node given twice uses up two of them.
    for (std::int32_t k = 1; k <= supported; ++k) {
      do {
        if (input_mode == 0) write(kConsoleUnit, texts.support_prompt);
      } while (!read_support(t, nodes));
    }
    // In this mode the section is taken as read, with no table or question at the console.
    if (input_mode == 1) break;
    write_table(kConsoleUnit, t, texts, nodes);
    if (!wants_change(kQuestion)) break;
    announce_anew();
  }

  // Written before the scaling, so that the output shows the codes as entered.
  write_table(kOutputUnit, t, texts, nodes);

  // Done once, after the last pass: a code of 1 becomes 1.0E16 and 0 stays 0, a free direction.
  for (std::int32_t n = 1; n <= nodes; ++n) {
    for (int j = 1; j <= t.ndof; ++j) t.codes(n, j) *= kSupportStiffness;
  }
}

}  // namespace truss

// Node coordinates and equation numbers.
#include <cmath>
#include <limits>

#include "channels/channel_numbers.h"
#include "channels/io_statements.h"
#include "input/dialogue.h"
#include "input/structure_input.h"
#include "model/input_texts.h"
#include "model/variant.h"

namespace truss {
namespace {

// Reads the coordinates of the nodes, two or three each as the variant says, echoes them and then
// numbers the equations. At the keyboard NODOS asks for the nodes in order and then offers changes
// by node number; otherwise each record carries its own node number. The equation numbers depend
// only on the node count and the variant's ndof, not on the coordinates.
constexpr Format kNodePrompt = "(5x,'Nodo ',i3,' : ')"_fmt;
constexpr Format kNodeRow = "(6x,i3,5x,f8.2,6x,f8.2,6x,f8.2)"_fmt;

// The values of a node record, for messages: its coordinates, after its
// number where the record carries it.
const char* const kNumberedNames[] = {"el número del nodo", "la coordenada x del nodo %",
                                      "la coordenada y del nodo %", "la coordenada z del nodo %"};
const std::span<const char* const> kCoordinateNames(kNumberedNames + 1, 3);

// Reads a node number and its coordinates; a null value leaves the stored
// coordinate as it was.
bool read_numbered_node(const RealTable& xyz, std::int32_t nodes, int per_node) {
  // Marks a coordinate the record did not give; 0 could not serve, being a valid coordinate.
  constexpr float kNull = std::numeric_limits<float>::quiet_NaN();
  std::int32_t k = std::numeric_limits<std::int32_t>::min();
  float c[3] = {kNull, kNull, kNull};
  ListItem items[4] = {item(k), item(c[0]), item(c[1]), item(c[2])};
  // Passes the node number and per_node coordinates: with two, the span has 3 items and c[2] stays
  // NaN, so no third column is touched.
  if (!read_values(std::span<const ListItem>(items, 1 + per_node), {kNumberedNames})) {
    return false;
  }
  // Checked before storing, as k picks the row; a null number keeps its very low start value and
  // is refused here.
  if (!accept_number(k, 1, nodes, "Nodo")) return false;
  for (int j = 0; j < per_node; ++j) {
    if (!std::isnan(c[j])) xyz(k, j + 1) = c[j];
  }
  return true;
}

void write_table(int unit, const InputTexts& t, const RealTable& xyz, std::int32_t nodes,
                 int per_node) {
  write(unit, t.node_table_heading);
  for (std::int32_t i = 1; i <= nodes; ++i) {
    // The third column is read only when there are three coordinates; otherwise 0 fills the place
    // and the span below leaves it out.
    Value row[4] = {i, xyz(i, 1), xyz(i, 2), per_node == 3 ? xyz(i, 3) : 0.0f};
    write(unit, kNodeRow, std::span<const Value>(row, 1 + per_node));
  }
}

}  // namespace

void NODOS(Word* equation_numbers, Word* coordinates, std::int32_t nodes, std::int32_t& equations) {
  Routine routine("NODOS");
  const Variant& v = variant();
  const InputTexts& t = v.input;
  const int per_node = v.coordinates;  // x, y (, z); a third column not read is not ours
  IntTable eq(equation_numbers, nodes);
  RealTable xyz(coordinates, nodes);

  if (input_mode == 0) write(kConsoleUnit, t.node_heading);
  for (std::int32_t i = 1; i <= nodes; ++i) {
    if (input_mode == 0) {
      // With two coordinates the third item merely repeats y to fill the array, and the span
      // passed to the read excludes it.
      ListItem items[3] = {item(xyz(i, 1)), item(xyz(i, 2)),
                           item(per_node == 3 ? xyz(i, 3) : xyz(i, 2))};
      do {
        write(kConsoleUnit, kNodePrompt, {i});
      } while (!read_values(std::span<const ListItem>(items, per_node), {kCoordinateNames, i}));
    } else {
      read_numbered_node(xyz, nodes, per_node);
    }
  }

  if (input_mode == 0) {
    for (;;) {
      write_table(kConsoleUnit, t, xyz, nodes, per_node);
      if (!wants_change(t.node_question)) break;
      do {
        write(kConsoleUnit, t.node_change_prompt);
      } while (!read_numbered_node(xyz, nodes, per_node));
    }
  }

  write_table(kOutputUnit, t, xyz, nodes, per_node);

  // Numbers run on from node to node without gaps: with ndof 2, node 3 gets 5 and 6, and 4 nodes
  // give 8 equations.
  std::int32_t counter = 0;
  for (std::int32_t i = 1; i <= nodes; ++i) {
    for (int j = 1; j <= v.ndof(); ++j) eq(i, j) = ++counter;
  }
  equations = counter;
}

}  // namespace truss

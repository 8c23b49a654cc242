// Reading settlements and turning them into member-end rows.
#include "deriz/settlements.h"

#include <cmath>
#include <numbers>
#include <string>

#include "analysis/supports_loads.h"
#include "channels/channel_numbers.h"
#include "channels/io_statements.h"
#include "deriz/member_load_kinds.h"
#include "deriz/member_loads.h"
#include "deriz/member_releases.h"
#include "input/dialogue.h"
#include "model/partition.h"

namespace frame {
namespace {

using truss::Format;
using truss::IntTable;
using truss::RealTable;
using truss::Word;
using truss::operator""_fmt;

constexpr Format kHeading =
    R"f((///,5x,'Asentamientos de los apoyos (en los ejes del nodo)',//,5x,'Nodo       Desp. en x       Desp. en y             Giro',/))f"_fmt;
constexpr Format kRow = "(5X,I3,6x,e12.5,5x,e12.5,5x,e12.5)"_fmt;
constexpr std::array<const char*, 4> kNames = {
    "el nodo de un asentamiento", "el asentamiento en x del nodo %",
    "el asentamiento en y del nodo %", "el giro del asentamiento del nodo %"};

// What the records of one node add up to. A component's given flag is set by a nonzero value,
// which tells a settled component from one that was left at 0.
struct Settled {
  std::array<double, 3> value{};  // node axes
  std::array<bool, 3> given{};
  double inclination = 0.0;  // radians
};

}  // namespace

void read_settlements(std::string_view rest, Word* coord, Word* conn, const Word* codes,
                      Word* member_loads, std::int32_t& member_load_count, std::int32_t nodes,
                      std::int32_t elements) {
  const std::int32_t count =
      block_count(rest, "el número de asentamientos", "Número de asentamientos");
  truss::write(truss::kOutputUnit, kHeading);
  const RealTable xyz(coord, nodes);
  // The view takes a non-const pointer, hence the cast; the codes are only read here.
  const RealTable support(const_cast<Word*>(codes), nodes);
  // Indexed by node number, so entry 0 stays empty and adds nothing to the row count below.
  std::vector<Settled> s(static_cast<std::size_t>(nodes) + 1);
  const char* const axis[] = {"en x", "en y", "de giro"};
  for (std::int32_t k = 1; k <= count; ++k) {
    std::int32_t node = 0;
    std::array<float, 3> d = {0.0f, 0.0f, 0.0f};
    truss::read_values({truss::item(node), truss::item(d[0]), truss::item(d[1]), truss::item(d[2])},
                       {kNames});
    truss::accept_number(node, 1, nodes, "Nodo");
    Settled& at = s[static_cast<std::size_t>(node)];
    // The third column of the coordinate table is the inclination of the node's axes in degrees:
    // 30 becomes about 0.5236 radians.
    at.inclination = std::numbers::pi / 180.0 * xyz(node, 3);
    for (int j = 1; j <= 3; ++j) {
      const float v = d[static_cast<std::size_t>(j - 1)];
      // A 0 means no settlement in that direction and skips the support check, so a record can
      // carry 0 for a component that is free.
      if (v == 0.0f) continue;
      truss::accept_that(support(node, j) >= truss::kRestrained,
                         "el nodo " + std::to_string(node) + " no tiene apoyo " + axis[j - 1] +
                             " (código 0): un asentamiento de " + truss::shortest_text(v) +
                             " solo va donde el código es 1");
      // Records for the same node add up: 0.01 and then 0.02 in y leave 0.03.
      at.value[static_cast<std::size_t>(j - 1)] += v;
      at.given[static_cast<std::size_t>(j - 1)] = true;
    }
    truss::write(truss::kOutputUnit, kRow, {node, d[0], d[1], d[2]});
  }
  // Each member end at a settled node moves with it; each settled node's
  // record is kept as read.
  const IntTable ends(conn, elements);
  // Counts one record row per settled node and one row per member end at such a node: a single
  // settled node where two members meet needs 1 + 2 = 3. The loops that write must apply the same
  // conditions as these, or the size passed on would not match.
  std::int64_t rows = 0;
  for (const Settled& at : s) rows += at.given != std::array<bool, 3>{} ? 1 : 0;
  for (std::int32_t l = 1; l <= elements; ++l) {
    for (int e = 1; e <= 2; ++e) {
      const std::int32_t n = ends(l, e);
      if (n >= 1 && n <= nodes && s[static_cast<std::size_t>(n)].given != std::array<bool, 3>{}) {
        ++rows;
      }
    }
  }
  truss::partition_member_loads(member_load_count + rows);
  for (std::int32_t n = 1; n <= nodes; ++n) {
    const Settled& at = s[static_cast<std::size_t>(n)];
    if (at.given == std::array<bool, 3>{}) continue;
    Word* row = member_loads + static_cast<std::ptrdiff_t>(member_load_count++) * kMemberLoadWords;
    // Member number 0 belongs to no member, as they count from 1, so this row serves as a record
    // of the node. Its values stay in the node's axes, which is how show_settlements reads them.
    row[0].r = 0.0f;
    row[1].r = static_cast<float>(kSettlementRecord);
    row[2].r = static_cast<float>(n);
    for (int j = 0; j < 3; ++j)
      row[3 + j].r = static_cast<float>(at.value[static_cast<std::size_t>(j)]);
  }
  for (std::int32_t l = 1; l <= elements; ++l) {
    for (int e = 1; e <= 2; ++e) {
      const std::int32_t n = ends(l, e);
      if (n < 1 || n > nodes) continue;
      const Settled& at = s[static_cast<std::size_t>(n)];
      if (at.given == std::array<bool, 3>{}) continue;
      // Node axes to global; each precision turns them to the member's axes
      // by the member's direction in double.
      const double cb = std::cos(at.inclination), sb = std::sin(at.inclination);
      // Turns the two displacements by the inclination; the rotation needs no turning. At 30
      // degrees, a settlement of -0.02 in the node's y gives gx = -0.5 * -0.02 = 0.01 and gy =
      // 0.866 * -0.02 = -0.0173.
      const double gx = cb * at.value[0] - sb * at.value[1];
      const double gy = sb * at.value[0] + cb * at.value[1];
      Word* row =
          member_loads + static_cast<std::ptrdiff_t>(member_load_count++) * kMemberLoadWords;
      row[0].r = static_cast<float>(l);
      row[1].r = static_cast<float>(kSettlementEnd);
      row[2].r = static_cast<float>(e);
      row[3].r = static_cast<float>(gx);
      row[4].r = static_cast<float>(gy);
      row[5].r = static_cast<float>(at.value[2]);
    }
  }
}

// Puts the settlements into the displacements in place, working from the record rows that
// read_settlements wrote. The width is the number of values per node and must be at least 3, since
// d[2] is read.
void show_settlements(std::span<double> displacements, std::size_t width, const Word* coord,
                      std::int32_t nodes, const Word* member_loads,
                      std::int32_t member_load_count) {
  const RealTable xyz(const_cast<Word*>(coord), nodes);
  for (std::int32_t k = 0; k < member_load_count; ++k) {
    const Word* row = member_loads + static_cast<std::ptrdiff_t>(k) * kMemberLoadWords;
    if (truss::integer_part(row[1].r) != kSettlementRecord) continue;
    const std::int32_t node = truss::integer_part(row[2].r);
    const auto n = static_cast<std::size_t>(node);
    // The node is tested before the product, because a negative number cast to an unsigned type
    // would be huge. A node whose values do not fit in the span is passed over.
    if (node < 1 || node > nodes || n * width > displacements.size()) continue;
    const std::span<double> d = displacements.subspan((n - 1) * width, width);
    const double inclination = std::numbers::pi / 180.0 * xyz(node, 3);
    // Back to the node's axes, the settled components set, and turned again.
    const double cb = std::cos(inclination), sb = std::sin(inclination);
    // The inverse of the turn used when reading. At 90 degrees, a global (0, -0.005) is (-0.005,
    // 0) in the node's axes; setting y to 0.01 there and turning back gives (-0.01, -0.005).
    std::array<double, 3> nodal = {cb * d[0] + sb * d[1], -sb * d[0] + cb * d[1], d[2]};
    std::array<bool, 3> given{};
    for (std::size_t j = 0; j < 3; ++j) {
      const float value = row[3 + j].r;
      given[j] = value != 0.0f;
      if (given[j]) nodal[j] = value;
    }
    // Without inclination the axes coincide, so only the settled components are written and the
    // others keep their exact values.
    if (inclination == 0.0) {
      for (std::size_t j = 0; j < 3; ++j) {
        if (given[j]) d[j] = nodal[j];
      }
      continue;
    }
    d[0] = cb * nodal[0] - sb * nodal[1];
    d[1] = sb * nodal[0] + cb * nodal[1];
    d[2] = nodal[2];
  }
}

}  // namespace frame

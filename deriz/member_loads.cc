// Reading the loads along the members, each checked against its member.
#include "deriz/member_loads.h"

#include <string>

#include "analysis/stiffness.h"
#include "analysis/supports_loads.h"
#include "input/dialogue.h"
#include "input/load_input.h"
#include "model/partition.h"
#include "model/variant.h"

namespace frame {
namespace {

using truss::Format;
using truss::IntTable;
using truss::RealTable;
using truss::Word;
using truss::operator""_fmt;

constexpr Format kQuestion =
    R"f((//,5x,'Estas son las cargas en los elementos que introdujo;',/,       5x,'Desea hacer un cambio ? (s/n) :',\))f"_fmt;

struct Members {
  RealTable xyz;
  IntTable ends;
  std::int32_t elements;
};

bool accept_row(const Word* row, const void* context) {
  const Members& m = *static_cast<const Members*>(context);
  if (!truss::accept_real_number(row[0].r, 1, m.elements, "Elemento")) return false;
  if (!truss::accept_real_number(row[1].r, kUniformLoad, kConcentratedLoad, "Tipo de carga")) {
    return false;
  }
  if (truss::integer_part(row[1].r) == kUniformLoad) return true;
  // The stiffness stage measures the member the same way, so a load at the
  // far end passes here and lands exactly there.
  const std::int32_t l = truss::integer_part(row[0].r);
  const float length = truss::member_length(m.xyz, 2, m.ends(l, 1), m.ends(l, 2));
  // A member of no length is refused for that before the analysis.
  if (length == 0.0f) return true;
  return truss::accept_real_between(row[3].r, 0.0f, length, "Distancia",
                                    "la longitud del elemento " + std::to_string(l));
}

}  // namespace

void LCARM(Word* member_loads, std::int32_t& count, Word* coord, Word* conn, std::int32_t nodes,
           std::int32_t elements) {
  const Members members{RealTable(coord, nodes), IntTable(conn, elements), elements};
  truss::read_load_table("LCARM", member_load_texts(), kQuestion, member_loads, kMemberLoadWords,
                         count, truss::partition_member_loads, accept_row, &members);
}

}  // namespace frame

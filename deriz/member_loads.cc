// Reading the loads along the members, each checked against its member.
#include "deriz/member_loads.h"

#include <array>
#include <cmath>
#include <span>
#include <string>

#include "analysis/stiffness.h"
#include "analysis/supports_loads.h"
#include "channels/channel_numbers.h"
#include "channels/io_statements.h"
#include "deriz/member_load_kinds.h"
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

// The names of a row's values after its kind, for messages.
constexpr std::array<std::array<const char*, 4>, kLastLoadKind + 1> kValueNames = {{
    {},
    {"el valor de la carga del elemento %",
     "la distancia al nodo inicial de la carga del elemento %"},
    {"el valor de la carga del elemento %",
     "la distancia al nodo inicial de la carga del elemento %"},
    {"el valor w1 de la carga lineal del elemento %",
     "el valor w2 de la carga lineal del elemento %",
     "la distancia a de la carga lineal del elemento %",
     "la distancia b de la carga lineal del elemento %"},
    {"la carga axial por unidad de longitud del elemento %"},
    {"la carga axial del elemento %",
     "la distancia al nodo inicial de la carga axial del elemento %"},
    {"el momento concentrado del elemento %",
     "la distancia al nodo inicial del momento del elemento %"},
    {"la carga en x global del elemento %", "la carga en y global del elemento %"},
    {"la carga por proyección horizontal del elemento %"},
}};

// A distance along member `l` of `length`, from 0 to the length.
bool accept_distance(float distance, float length, std::int32_t l, const char* what) {
  return truss::accept_real_between(distance, 0.0f, length, what,
                                    "la longitud del elemento " + std::to_string(l));
}

bool accept_values(const Word* row, const Members& m) {
  const std::int32_t l = truss::integer_part(row[0].r);
  const int kind = truss::integer_part(row[1].r);
  if (kind == kUniformLoad || kind == kAxialUniformLoad || in_global_axes(kind)) return true;
  // The stiffness stage measures the member the same way, so a load at the
  // far end passes here and lands exactly there.
  const float length = truss::member_length(m.xyz, 2, m.ends(l, 1), m.ends(l, 2));
  // A member of no length is refused for that before the analysis.
  if (length == 0.0f) return true;
  if (kind != kLinearLoad) return accept_distance(row[3].r, length, l, "Distancia");
  return accept_distance(row[4].r, length, l, "Distancia a") &&
         accept_distance(row[5].r, length, l, "Distancia b") &&
         truss::accept_that(row[4].r < row[5].r,
                            "la carga lineal del elemento " + std::to_string(l) +
                                " va de a = " + truss::shortest_text(row[4].r) + " a b = " +
                                truss::shortest_text(row[5].r) + ": a debe ser menor que b");
}

// The first value of a record as written.
std::string first_value(std::string_view record) {
  const std::size_t start = record.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  const std::size_t end = record.find_first_of(" \t,/", start);
  return std::string(record.substr(start, end == std::string_view::npos ? end : end - start));
}

// Member and kind, then as many values as the kind has.
bool read_row(Word* row, const void* context) {
  const Members& m = *static_cast<const Members*>(context);
  const auto& names = member_load_texts().row_names;
  truss::ListRest head;
  const std::array<truss::ListItem, 2> head_items = {truss::item(row[0].r), truss::item(row[1].r)};
  if (!truss::read_head_values(head_items, {std::span<const char* const>(names.data(), 2)}, head)) {
    return false;
  }
  if (!truss::accept_real_number(row[0].r, 1, m.elements, "Elemento") ||
      !truss::accept_real_number(row[1].r, kUniformLoad, kLastLoadKind, "Tipo de carga")) {
    return false;
  }
  const int kind = truss::integer_part(row[1].r);
  const int count = load_values(kind);
  // Words a kind leaves unread hold nothing from an earlier answer.
  for (int w = 2 + count; w < kMemberLoadWords && kind > kConcentratedLoad; ++w) row[w].r = 0.0f;
  std::array<truss::ListItem, 4> items;
  for (int v = 0; v < count; ++v) items[static_cast<std::size_t>(v)] = truss::item(row[2 + v].r);
  // Messages name the member as its record writes it.
  std::array<std::string, 4> texts;
  std::array<const char*, 4> value_names{};
  for (int v = 0; v < count; ++v) {
    std::string& text = texts[static_cast<std::size_t>(v)];
    text = kValueNames[static_cast<std::size_t>(kind)][static_cast<std::size_t>(v)];
    text.replace(text.find('%'), 1, first_value(head.record));
    value_names[static_cast<std::size_t>(v)] = text.c_str();
  }
  const truss::ListNames tail_names{
      std::span<const char* const>(value_names.data(), static_cast<std::size_t>(count))};
  if (!truss::read_tail_values(
          head, std::span<const truss::ListItem>(items.data(), static_cast<std::size_t>(count)),
          tail_names)) {
    return false;
  }
  return accept_values(row, m);
}

constexpr Format kKindsHeading =
    R"f((///,5x,'Cargas en los elementos; los valores de cada tipo:',/,5x,'1 uniforme: w;  2 concentrada: P, a;  3 lineal: w1, w2, a, b;',/,5x,'4 axial uniforme: p;  5 axial concentrada: P, a;',/,5x,'6 momento concentrado: M, a;  7 uniforme en ejes globales: qx, qy;',/,5x,'8 en y global por unidad de proyección horizontal: q',//,5x,'Elemento Tipo          Valores',/))f"_fmt;
constexpr Format kKindsRow = "(8x,f4.0,4x,f2.0,4(5x,e12.5))"_fmt;

// Kinds 1 and 2 alone keep their table; with any other kind the heading
// says what each kind's values are and a row shows its kind's values.
void echo(int unit, const truss::LoadTexts& texts, const Word* rows, int row_stride,
          std::int32_t records) {
  bool further = false;
  for (std::int32_t i = 0; i < records; ++i) {
    further = further || truss::integer_part(rows[i * row_stride + 1].r) > kConcentratedLoad;
  }
  truss::write(unit, further ? kKindsHeading : texts.table_heading);
  for (std::int32_t i = 0; i < records; ++i) {
    const Word* row = rows + static_cast<std::ptrdiff_t>(i) * row_stride;
    const int count = load_values(truss::integer_part(row[1].r));
    std::array<truss::Value, 6> line = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    for (int w = 0; w < 2 + count; ++w) line[static_cast<std::size_t>(w)] = row[w].r;
    truss::write(unit, further ? kKindsRow : texts.row_line,
                 std::span<const truss::Value>(line.data(), static_cast<std::size_t>(2 + count)));
  }
}

constexpr truss::LoadRowIo kRowIo{read_row, echo};

}  // namespace

void LCARM(Word* member_loads, std::int32_t& count, Word* coord, Word* conn, std::int32_t nodes,
           std::int32_t elements) {
  const Members members{RealTable(coord, nodes), IntTable(conn, elements), elements};
  truss::read_load_table("LCARM", member_load_texts(), kQuestion, member_loads, kMemberLoadWords,
                         count, truss::partition_member_loads, nullptr, &members, &kRowIo);
}

}  // namespace frame

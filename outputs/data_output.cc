// JSON and CSV text of the record, and the files they go to.
#include "outputs/data_output.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <span>
#include <utility>
#include <vector>

#include "format/text.h"
#include "outputs/data_file.h"
#include "outputs/frame_csv.h"

namespace truss {
namespace {

// Turns a solved record into JSON and CSV text and sends it to DataFile objects, whose contents
// take effect at commit. The JSON side passes one writer through a chain of helpers; the writer's
// nesting depth and its flag for an empty bracket decide commas and indentation, so each helper
// must close what it opens. The CSV side builds rows as strings and commits one table before it
// starts the next. Both sides share one number format and differ only in how they show a number
// that is not finite. The writers at the end choose the paths, and their order must match the
// order in which the tables are written.
std::string escape(unsigned char c) {
  char text[8];
  std::snprintf(text, sizeof text, "\\u%04x", static_cast<unsigned>(c));
  return text;
}

// A small writer of JSON: objects and arrays with commas, one member or
// element a line, written to the file as it is made.
class Json {
 public:
  explicit Json(DataFile& out) : out_(out) {}
  // The depth grows only after the bracket is written, so the bracket stays on its key's line and
  // what follows is indented one step further. Setting fresh_ keeps a comma from going before the
  // first member.
  void open(std::string_view key, char bracket) {
    start(key);
    out_ += bracket;
    fresh_ = true;
    ++depth_;
  }
  // The depth drops first so that the bracket lines up with the line that opened it. With nothing
  // written since open, fresh_ is still true and the pair stays together as [] or {}. The caller
  // must pass the bracket that matches, as no record of the opening one is kept.
  void close(char bracket) {
    --depth_;
    if (!fresh_) new_line();
    out_ += bracket;
    fresh_ = false;
  }
  // The raw text goes out unescaped, so it must already be valid JSON: a number, a literal, a
  // finished array or the result of json_string.
  void value(std::string_view key, std::string_view raw) {
    start(key);
    out_ += raw;
  }
  void number(std::string_view key, double x) {
    // JSON has no literal for infinity or NaN, so null keeps the text parseable.
    value(key, std::isfinite(x) ? number_text(x) : "null");
  }
  void boolean(std::string_view key, bool b) { value(key, b ? "true" : "false"); }
  void string(std::string_view key, std::string_view s) { value(key, json_string(s)); }
  // An array of numbers on one line.
  template <typename Range>
  void numbers(std::string_view key, const Range& xs, std::size_t count) {
    std::string raw = "[";
    std::size_t k = 0;
    for (const double x : xs) {
      // Stops at count or at the end of the range, whichever comes first, so a fixed-size array
      // can be passed whole while only its used leading values are written.
      if (k == count) break;
      if (k++ > 0) raw += ", ";
      raw += std::isfinite(x) ? number_text(x) : "null";
    }
    value(key, raw + "]");
  }
  // The line end after the outermost value.
  void end() { out_ += '\n'; }

 private:
  // Prepares the place for any value: a comma after an earlier sibling, a new line, then the key.
  // The outermost value, at depth 0, gets neither comma nor line. An empty key means an array
  // element, which has no name.
  void start(std::string_view key) {
    if (depth_ > 0) {
      if (!fresh_) out_ += ',';
      new_line();
    }
    fresh_ = false;
    if (!key.empty()) out_ += json_string(key) + ": ";
  }
  void new_line() {
    out_ += '\n';
    // Two spaces for each open bracket, so a member at depth 2 starts after four.
    out_ += std::string(2 * static_cast<std::size_t>(depth_), ' ');
  }

  // Held by reference: the file must outlive the writer, and committing it is left to the caller.
  DataFile& out_;
  // The number of brackets open now.
  int depth_ = 0;
  // True while the innermost open bracket has nothing in it. One flag serves all levels, because
  // closing a nested bracket means its parent now has a member.
  bool fresh_ = true;
};

// An array of objects {"nodo": n, "valores": [...]}.
void node_values(Json& j, std::string_view key,
                 const std::vector<std::pair<std::int32_t, NodeValues>>& rows,
                 std::size_t components, std::string_view values_key = "valores") {
  j.open(key, '[');
  for (const auto& [node, values] : rows) {
    j.open("", '{');
    j.value("nodo", std::to_string(node));
    j.numbers(values_key, values, components);
    j.close('}');
  }
  j.close(']');
}

// Springs and settlements share one type; this copies them to the pairs that node_values takes.
std::vector<std::pair<std::int32_t, NodeValues>> rows_of(
    const std::vector<SolvedStructure::Spring>& given) {
  std::vector<std::pair<std::int32_t, NodeValues>> rows;
  for (const auto& row : given) rows.emplace_back(row.node, row.value);
  return rows;
}

// DERIZ's settlements of case 1, or of a further case, where it has them.
void settlements_json(Json& j, const SolvedStructure& r) {
  // Returning before anything is opened leaves the key out altogether, rather than writing an
  // empty array.
  if (r.settlements.empty()) return;
  node_values(j, "asentamientos", rows_of(r.settlements),
              static_cast<std::size_t>(r.components.count));
}

// A member load of kind 3 to 8: its kind by name and its values by theirs.
void further_member_load(Json& j, const SolvedStructure::MemberLoad& load) {
  struct Kind {
    const char* name;
    // Kinds with fewer than four values leave the remaining names null, and the loop below stops
    // at the first null.
    std::array<const char*, 4> values;
  };
  // Ordered by kind, starting at 3: kind 3 is entry 0 and kind 9 is entry 6, "temperatura". A new
  // kind must go in at its own position, with the range check below widened to match.
  static const Kind kKinds[] = {
      {"lineal", {"w1", "w2", "a", "b"}},
      {"axial_uniforme", {"valor"}},
      {"axial_concentrada", {"valor", "distancia"}},
      {"momento", {"valor", "distancia"}},
      {"global", {"qx", "qy"}},
      {"proyeccion_horizontal", {"valor"}},
      {"temperatura", {"coeficiente", "cambio_uniforme", "diferencia", "peralte"}},
  };
  // Keeps the index inside the table. For a kind outside it, the load's object holds only its
  // "elemento".
  if (load.kind < 3 || load.kind > 9) return;
  const Kind& kind = kKinds[load.kind - 3];
  j.string("tipo", kind.name);
  // Names and values go by the same index: for "axial_concentrada" values[0] is "valor", values[1]
  // is "distancia", and the null third name ends the loop.
  for (std::size_t v = 0; v < kind.values.size() && kind.values[v] != nullptr; ++v) {
    j.number(kind.values[v], load.values[v]);
  }
}

// The loads of case 1, or of a further case, as "cargas".
void loads_json(Json& j, const SolvedStructure& r) {
  const auto components = static_cast<std::size_t>(r.components.count);
  j.open("cargas", '{');
  j.value("tipo", std::to_string(r.load_type));
  std::vector<std::pair<std::int32_t, NodeValues>> rows;
  for (const auto& load : r.nodal_loads) rows.emplace_back(load.node, load.value);
  node_values(j, "nodales", rows, components);
  j.open("acciones_en_elementos", '[');
  for (const auto& action : r.member_actions) {
    j.open("", '{');
    j.value("elemento", std::to_string(action.member));
    // The load type decides what the two stored numbers mean: with type 3 they are a coefficient
    // and a temperature change, otherwise only the first is used, as a change of length.
    if (r.load_type == 3) {
      j.number("coeficiente", action.first);
      j.number("cambio_de_temperatura", action.second);
    } else {
      j.number("cambio_de_longitud", action.first);
    }
    j.close('}');
  }
  j.close(']');
  j.open("cargas_en_elementos", '[');
  for (const auto& load : r.member_loads) {
    j.open("", '{');
    j.value("elemento", std::to_string(load.member));
    // Kinds 1 and 2 keep their numbers in value and distance; higher kinds keep them in the values
    // array, which further_member_load names. A uniform load has no distance to write.
    if (load.kind <= 2) {
      j.string("tipo", load.kind == 1 ? "uniforme" : "concentrada");
      j.number("valor", load.value);
      if (load.kind != 1) j.number("distancia", load.distance);
    } else {
      further_member_load(j, load);
    }
    j.close('}');
  }
  j.close(']');
  j.close('}');
}

// The tables of a case or a combination as "resultados".
void results_json(Json& j, const SolvedStructure& r) {
  const auto components = static_cast<std::size_t>(r.components.count);
  std::vector<std::pair<std::int32_t, NodeValues>> rows;
  j.open("resultados", '{');
  for (std::size_t n = 0; n < r.displacements.size(); ++n) {
    // Displacements are stored by position, so the node number is the index plus one. Reactions
    // below carry their own node numbers.
    rows.emplace_back(static_cast<std::int32_t>(n + 1), r.displacements[n]);
  }
  node_values(j, "desplazamientos", rows, components);
  // The vector is used again, and without this the displacements would be repeated among the
  // reactions.
  rows.clear();
  for (const auto& reaction : r.reactions) rows.emplace_back(reaction.node, reaction.value);
  node_values(j, "reacciones", rows, components);
  const std::size_t forces = r.member_force_labels.size();
  j.open("fuerzas", '[');
  for (std::size_t l = 0; l < r.member_forces.size(); ++l) {
    const auto& f = r.member_forces[l];
    j.open("", '{');
    j.value("elemento", std::to_string(l + 1));
    // One value goes by its name; the values of both ends, end by end.
    if (forces == 1) {
      j.number(r.member_force_labels[0], f[0]);
    } else {
      // The first half of the labels belongs to the start and the second to the end: with six
      // labels, f[0] to f[2] go to "inicio" and f[3] to f[5] to "fin". The count must therefore be
      // even here.
      const std::size_t half = forces / 2;
      j.numbers("inicio", f, half);
      j.numbers("fin", std::span<const double>(f).subspan(half), half);
    }
    j.close('}');
  }
  j.close(']');
  if (!r.largest_moments.empty()) {
    j.open("momentos_mayores", '[');
    for (std::size_t l = 0; l < r.largest_moments.size(); ++l) {
      j.open("", '{');
      j.value("elemento", std::to_string(l + 1));
      j.number("momento", r.largest_moments[l][0]);
      j.number("distancia", r.largest_moments[l][1]);
      j.close('}');
    }
    j.close(']');
  }
  j.close('}');
}

// An envelope entry: the extremes and the sets that give them.
void entry_json(Json& j, std::string_view key, const SolvedStructure::Envelopes::Entry* entries,
                std::size_t count, bool magnitude) {
  j.open(key, '{');
  // Builds two arrays in step, the values and the names of the sets that gave them, so position c
  // in both speaks of the same component. The member pointers let one body serve each extreme. The
  // entries pointer must reach at least count entries.
  auto values = [&](std::string_view name, double SolvedStructure::Envelopes::Entry::*value,
                    std::string SolvedStructure::Envelopes::Entry::*by) {
    std::vector<double> numbers;
    std::string labels = "[";
    for (std::size_t c = 0; c < count; ++c) {
      numbers.push_back(entries[c].*value);
      // Set labels are text and must be quoted and escaped one by one, since value() writes the
      // joined array as it stands.
      labels += std::string(c > 0 ? ", " : "") + json_string(entries[c].*by);
    }
    j.numbers(name, numbers, count);
    j.value(std::string("por_") + std::string(name), labels + "]");
  };
  values("maximo", &SolvedStructure::Envelopes::Entry::largest,
         &SolvedStructure::Envelopes::Entry::largest_by);
  values("minimo", &SolvedStructure::Envelopes::Entry::smallest,
         &SolvedStructure::Envelopes::Entry::smallest_by);
  // Only the displacement envelopes ask for the magnitude; for the others its keys are left out.
  if (magnitude) {
    values("magnitud", &SolvedStructure::Envelopes::Entry::magnitude,
           &SolvedStructure::Envelopes::Entry::magnitude_by);
  }
  j.close('}');
}

// The further cases, the combinations and the envelopes, where the data
// file has them.
void further_sets_json(Json& j, const SolvedStructure& r) {
  // The envelopes serve as the sign that further sets exist. Without them none of the three keys
  // is written, and the call to front() below relies on this return.
  if (r.envelopes.empty()) return;
  const auto components = static_cast<std::size_t>(r.components.count);
  j.open("casos", '[');
  // Each set holds a whole record of its own, so the helpers that write case 1 serve here
  // unchanged.
  for (const SolvedStructure::LoadSet& set : r.cases) {
    j.open("", '{');
    j.value("caso", std::to_string(set.number));
    j.string("titulo", set.title);
    settlements_json(j, set.record);
    loads_json(j, set.record);
    results_json(j, set.record);
    j.boolean("doble_precision", set.record.double_precision);
    j.close('}');
  }
  j.close(']');
  j.open("combinaciones", '[');
  // A combination has no loads of its own to list; its terms give the case numbers and the factor
  // applied to each.
  for (const SolvedStructure::LoadSet& set : r.combinations) {
    j.open("", '{');
    j.value("combinacion", std::to_string(set.number));
    j.string("titulo", set.title);
    j.open("terminos", '[');
    for (const auto& [number, factor] : set.terms) {
      j.open("", '{');
      j.value("caso", std::to_string(number));
      j.number("factor", factor);
      j.close('}');
    }
    j.close(']');
    results_json(j, set.record);
    j.close('}');
  }
  j.close(']');
  const SolvedStructure::Envelopes& e = r.envelopes.front();
  j.open("envolventes", '{');
  j.string("sobre", e.over_combinations ? "combinaciones" : "casos");
  j.open("desplazamientos", '[');
  for (std::size_t n = 0; n < e.displacements.size(); ++n) {
    j.open("", '{');
    j.value("nodo", std::to_string(n + 1));
    // Every node entry must hold at least as many elements as there are components, since only the
    // pointer is passed on.
    entry_json(j, "valores", e.displacements[n].data(), components, true);
    j.close('}');
  }
  j.close(']');
  j.open("reacciones", '[');
  for (const auto& [node, entries] : e.reactions) {
    j.open("", '{');
    j.value("nodo", std::to_string(node));
    entry_json(j, "valores", entries.data(), components, false);
    j.close('}');
  }
  j.close(']');
  j.open("fuerzas", '[');
  for (std::size_t l = 0; l < e.member_forces.size(); ++l) {
    j.open("", '{');
    j.value("elemento", std::to_string(l + 1));
    // A member's forces are counted by their own array, as their number need not equal the
    // components of a node.
    entry_json(j, "valores", e.member_forces[l].data(), e.member_forces[l].size(), false);
    j.close('}');
  }
  j.close(']');
  j.close('}');
}

}  // namespace

// An empty field still has its commas around it, so the columns after it keep their places:
// "4,,25".
std::string csv_number(double x) { return std::isfinite(x) ? number_text(x) : ""; }

std::string number_text(double value) {
  // The comparison holds for both zeros; without it to_chars would write the negative one as "-0".
  if (value == 0.0) return "0";  // a negative zero too: no table means it
  // The longest shortest-form double, such as -2.2250738585072014e-308, takes 24 characters, so
  // the conversion always fits.
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  // to_chars adds no terminator, so the string is made from the two ends. Infinity and NaN would
  // come out as words here, which is why the callers in JSON and CSV test for them first.
  return std::string(text, result.ptr);
}

std::string json_string(std::string_view text) {
  std::string out = "\"";
  // The loop header has no step because each branch moves on by the bytes it used, one for an
  // escape or the whole length of a character.
  for (std::size_t i = 0; i < text.size();) {
    // Unsigned, so that bytes from 0x80 up compare as large values where char is signed.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    // A byte outside a well-formed UTF-8 sequence is read as Latin-1.
    const std::size_t length = text_detail::char_bytes_at(text, i);
    if ((c >= 0x80 && length == 1) || c < 0x20 || c == 0x7F) {
      out += escape(c);
      ++i;
      continue;
    }
    out.append(text.substr(i, length));
    i += length;
  }
  return out + "\"";
}

// Writes but does not commit, so the caller decides when the text counts as complete.
void json_text(const SolvedStructure& r, DataFile& out) {
  const auto components = static_cast<std::size_t>(r.components.count);
  Json j(out);
  j.open("", '{');
  j.string("programa", r.program);
  j.string("titulo", r.title);
  j.open("unidades", '{');
  j.string("longitud", r.length_unit);
  j.string("fuerza", r.force_unit);
  j.close('}');
  j.value("dimensiones", std::to_string(r.dimensions));
  j.value("componentes", std::to_string(r.components.count));
  j.boolean("giros", r.components.any_rotation());

  j.open("nodos", '[');
  for (std::size_t n = 0; n < r.nodes.size(); ++n) {
    const SolvedStructure::Node& node = r.nodes[n];
    j.open("", '{');
    j.value("nodo", std::to_string(n + 1));
    // Only as many coordinates as the structure has dimensions, whatever the size of the position
    // array.
    j.numbers("coordenadas", node.position, static_cast<std::size_t>(r.dimensions));
    // Joined by hand because numbers() writes only numeric values, and these are true or false.
    std::string restrained = "[";
    for (std::size_t c = 0; c < components; ++c) {
      restrained += std::string(c > 0 ? ", " : "") + (node.restrained[c] ? "true" : "false");
    }
    j.value("restringido", restrained + "]");
    j.number("inclinacion", node.inclination_degrees);
    j.close('}');
  }
  j.close(']');

  j.open("secciones", '[');
  for (std::size_t s = 0; s < r.sections.size(); ++s) {
    j.open("", '{');
    j.value("seccion", std::to_string(s + 1));
    j.number("area", r.sections[s].area);
    j.number("modulo", r.sections[s].modulus);
    // The inertia is optional, and its key is absent where the section has none.
    if (r.sections[s].inertia) j.number("inercia", *r.sections[s].inertia);
    j.close('}');
  }
  j.close(']');

  j.open("elementos", '[');
  for (std::size_t l = 0; l < r.members.size(); ++l) {
    j.open("", '{');
    j.value("elemento", std::to_string(l + 1));
    // Node and section numbers go out as the member stores them; only the member's own number is
    // made from its index.
    j.value("inicio", std::to_string(r.members[l].start));
    j.value("fin", std::to_string(r.members[l].end));
    j.value("seccion", std::to_string(r.members[l].section));
    j.close('}');
  }
  j.close(']');
  // DERIZ's hinges and springs, where a file has them.
  if (!r.releases.empty()) {
    j.open("articulaciones", '[');
    for (const auto& [member, ends] : r.releases) {
      j.open("", '{');
      j.value("elemento", std::to_string(member));
      j.value("extremo", std::to_string(ends));
      j.close('}');
    }
    j.close(']');
  }
  if (!r.springs.empty()) node_values(j, "resortes", rows_of(r.springs), components, "constantes");
  settlements_json(j, r);

  // The record itself is case 1, so its loads and results stand directly in the outer object, not
  // under "casos".
  loads_json(j, r);
  results_json(j, r);

  j.boolean("doble_precision", r.double_precision);
  j.number("residuo_relativo", r.relative_residual);
  j.open("avisos", '[');
  for (const std::string& warning : r.warnings) j.string("", warning);
  j.close(']');
  j.boolean("mecanismo", r.mechanism);
  j.open("modo_del_mecanismo", '[');
  for (std::size_t n = 0; n < r.mechanism_mode.size(); ++n) {
    // One unnamed array per node, in node order; with no mode stored the outer array stays empty.
    j.numbers("", r.mechanism_mode[n], components);
  }
  j.close(']');
  // Must come before the last close, so that its keys fall inside the outer object.
  further_sets_json(j, r);
  j.close('}');
  j.end();
}

void csv_tables(const SolvedStructure& r, const std::array<std::string, 3>& paths) {
  const auto components = static_cast<std::size_t>(r.components.count);
  const char* displacement_names[kMaxComponents];
  const char* reaction_names[kMaxComponents];
  // The component lookup counts from 1 and the arrays from 0. Entries past the component count
  // stay unset, so the header must be given that count and no more.
  for (int j = 1; j <= r.components.count; ++j) {
    displacement_names[j - 1] = r.components(j).displacement;
    reaction_names[j - 1] = r.components(j).reaction;
  }
  // With further cases or combinations every row says whose it is first.
  const bool labelled = !r.envelopes.empty();
  auto row = [&](const std::string& label, std::int32_t number, const auto& values,
                 std::size_t count) {
    // With a label, node 5 of a further case gives "caso 2,5,0,25"; without one, "5,0,25".
    std::string line = (labelled ? label + "," : "") + std::to_string(number);
    for (std::size_t c = 0; c < count; ++c) line += "," + csv_number(values[c]);
    return line + "\n";
  };
  auto header = [&](const char* first, const char* const* names, std::size_t count) {
    std::string line = std::string(labelled ? "resultado," : "") + first;
    for (std::size_t c = 0; c < count; ++c) line += std::string(",") + names[c];
    return line + "\n";
  };
  std::vector<const char*> force_names;
  // These pointers refer to the record's own strings, so they hold only while the record lives
  // unchanged.
  for (const std::string& label : r.member_force_labels) force_names.push_back(label.c_str());
  const std::size_t forces = force_names.size();
  // Each table is written whole, case 1's rows first, before the next.
  auto table = [&](const std::string& path, const std::string& head, const auto& add) {
    // The file belongs to this one call. An error before commit keeps this table from taking
    // effect, but tables written earlier have already been committed.
    DataFile t(path);
    t += head;
    add(t, "caso 1", r);
    // The list holds pointers, which avoids copying the two vectors. The order gives the rows:
    // case 1, further cases, combinations.
    for (const auto* sets : {&r.cases, &r.combinations}) {
      for (const SolvedStructure::LoadSet& set : *sets) add(t, set.label, set.record);
    }
    t.commit();
  };
  table(paths[0], header("nodo", displacement_names, components),
        [&](DataFile& t, const std::string& label, const SolvedStructure& s) {
          for (std::size_t n = 0; n < s.displacements.size(); ++n) {
            t += row(label, static_cast<std::int32_t>(n + 1), s.displacements[n], components);
          }
        });
  table(paths[1], header("nodo", reaction_names, components),
        [&](DataFile& t, const std::string& label, const SolvedStructure& s) {
          for (const auto& reaction : s.reactions) {
            t += row(label, reaction.node, reaction.value, components);
          }
        });
  // The number of forces comes from the main record's labels and is applied to each set, so their
  // arrays must be at least that long.
  table(paths[2], header("elemento", force_names.data(), forces),
        [&](DataFile& t, const std::string& label, const SolvedStructure& s) {
          for (std::size_t l = 0; l < s.member_forces.size(); ++l) {
            t += row(label, static_cast<std::int32_t>(l + 1), s.member_forces[l], forces);
          }
        });
}

void csv_envelope_tables(const SolvedStructure& r, const std::array<std::string, 3>& paths) {
  // Returns before any file is opened, so files already at these paths are left as they were.
  if (r.envelopes.empty()) return;
  const SolvedStructure::Envelopes& e = r.envelopes.front();
  const auto components = static_cast<std::size_t>(r.components.count);
  auto rows = [](const char* first, bool magnitude) {
    return std::string(first) + ",componente,maximo,por_maximo,minimo,por_minimo" +
           (magnitude ? ",magnitud,por_magnitud" : "") + "\n";
  };
  // One component to a line, so a node with three components takes three lines. The fields must
  // follow the header above: six without the magnitude, eight with it.
  auto line = [](std::int32_t number, const char* component,
                 const SolvedStructure::Envelopes::Entry& x, bool magnitude) {
    std::string text = std::to_string(number) + "," + component + "," + csv_number(x.largest) +
                       "," + x.largest_by + "," + csv_number(x.smallest) + "," + x.smallest_by;
    if (magnitude) text += "," + csv_number(x.magnitude) + "," + x.magnitude_by;
    return text + "\n";
  };
  {
    // Each of the first two files lives in a block of its own, so it is committed and gone before
    // the next is opened.
    DataFile t(paths[0]);
    t += rows("nodo", true);
    for (std::size_t n = 0; n < e.displacements.size(); ++n) {
      for (std::size_t c = 0; c < components; ++c) {
        t += line(static_cast<std::int32_t>(n + 1),
                  r.components(static_cast<int>(c) + 1).displacement, e.displacements[n][c], true);
      }
    }
    t.commit();
  }
  {
    DataFile t(paths[1]);
    t += rows("nodo", false);
    for (const auto& [node, entries] : e.reactions) {
      for (std::size_t c = 0; c < components; ++c) {
        t += line(node, r.components(static_cast<int>(c) + 1).reaction, entries[c], false);
      }
    }
    t.commit();
  }
  DataFile t(paths[2]);
  t += rows("elemento", false);
  for (std::size_t l = 0; l < e.member_forces.size(); ++l) {
    for (std::size_t c = 0; c < e.member_forces[l].size(); ++c) {
      // The label is looked up by the entry's position, so a member may not have more envelope
      // entries than there are force labels.
      t += line(static_cast<std::int32_t>(l + 1), r.member_force_labels[c].c_str(),
                e.member_forces[l][c], false);
    }
  }
  t.commit();
}

void write_json_file(const SolvedStructure& record, const std::string& path) {
  // If writing throws, commit is never reached and the text does not take the place of an earlier
  // file.
  DataFile out(path);
  json_text(record, out);
  out.commit();
}

std::array<std::string, 3> csv_paths(const std::string& prefix) {
  // The positions are a contract with csv_tables: displacements first, then reactions, then member
  // forces.
  return {prefix + "-desplazamientos.csv", prefix + "-reacciones.csv", prefix + "-fuerzas.csv"};
}

std::array<std::string, 3> csv_envelope_paths(const std::string& prefix) {
  // The same order as csv_paths, relied on by csv_envelope_tables.
  return {prefix + "-envolvente-desplazamientos.csv", prefix + "-envolvente-reacciones.csv",
          prefix + "-envolvente-fuerzas.csv"};
}

void write_csv_files(const SolvedStructure& record, const std::string& prefix) {
  csv_tables(record, csv_paths(prefix));
  csv_envelope_tables(record, csv_envelope_paths(prefix));
  // These tables arrive finished in memory, and only those the record has data for, so no empty
  // file needs to be ruled out here.
  for (const CsvFile& file : csv_frame_tables(record)) {
    write_data_file(prefix + file.suffix, file.text);
  }
}

}  // namespace truss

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

namespace truss {
namespace {

std::string escape(unsigned char c) {
  char text[8];
  std::snprintf(text, sizeof text, "\\u%04x", static_cast<unsigned>(c));
  return text;
}

// A small writer of JSON: objects and arrays with commas, one member or
// element a line.
class Json {
 public:
  void open(std::string_view key, char bracket) {
    start(key);
    text_ += bracket;
    fresh_ = true;
    ++depth_;
  }
  void close(char bracket) {
    --depth_;
    if (!fresh_) new_line();
    text_ += bracket;
    fresh_ = false;
  }
  void value(std::string_view key, std::string_view raw) {
    start(key);
    text_ += raw;
  }
  void number(std::string_view key, double x) {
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
      if (k == count) break;
      if (k++ > 0) raw += ", ";
      raw += std::isfinite(x) ? number_text(x) : "null";
    }
    value(key, raw + "]");
  }
  // The text, taken whole: a large model's text is not copied once more.
  std::string text() && {
    text_ += '\n';
    return std::move(text_);
  }

 private:
  void start(std::string_view key) {
    if (depth_ > 0) {
      if (!fresh_) text_ += ',';
      new_line();
    }
    fresh_ = false;
    if (!key.empty()) text_ += json_string(key) + ": ";
  }
  void new_line() { text_ += "\n" + std::string(2 * static_cast<std::size_t>(depth_), ' '); }

  std::string text_;
  int depth_ = 0;
  bool fresh_ = true;
};

// An array of objects {"nodo": n, "valores": [...]}.
void node_values(Json& j, std::string_view key,
                 const std::vector<std::pair<std::int32_t, NodeValues>>& rows,
                 std::size_t components) {
  j.open(key, '[');
  for (const auto& [node, values] : rows) {
    j.open("", '{');
    j.value("nodo", std::to_string(node));
    j.numbers("valores", values, components);
    j.close('}');
  }
  j.close(']');
}

// A member load of kind 3 to 8: its kind by name and its values by theirs.
void further_member_load(Json& j, const SolvedStructure::MemberLoad& load) {
  struct Kind {
    const char* name;
    std::array<const char*, 4> values;
  };
  static const Kind kKinds[] = {
      {"lineal", {"w1", "w2", "a", "b"}},
      {"axial_uniforme", {"valor"}},
      {"axial_concentrada", {"valor", "distancia"}},
      {"momento", {"valor", "distancia"}},
      {"global", {"qx", "qy"}},
      {"proyeccion_horizontal", {"valor"}},
      {"temperatura", {"coeficiente", "cambio_uniforme", "diferencia", "peralte"}},
  };
  if (load.kind < 3 || load.kind > 9) return;
  const Kind& kind = kKinds[load.kind - 3];
  j.string("tipo", kind.name);
  for (std::size_t v = 0; v < kind.values.size() && kind.values[v] != nullptr; ++v) {
    j.number(kind.values[v], load.values[v]);
  }
}

std::string csv_number(double x) { return std::isfinite(x) ? number_text(x) : ""; }

}  // namespace

std::string number_text(double value) {
  if (value == 0.0) return "0";  // a negative zero too: no table means it
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

std::string json_string(std::string_view text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size();) {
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

std::string json_text(const SolvedStructure& r) {
  const auto components = static_cast<std::size_t>(r.components.count);
  Json j;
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
    j.numbers("coordenadas", node.position, static_cast<std::size_t>(r.dimensions));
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
    if (r.sections[s].inertia) j.number("inercia", *r.sections[s].inertia);
    j.close('}');
  }
  j.close(']');

  j.open("elementos", '[');
  for (std::size_t l = 0; l < r.members.size(); ++l) {
    j.open("", '{');
    j.value("elemento", std::to_string(l + 1));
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
  if (!r.springs.empty()) {
    j.open("resortes", '[');
    for (const auto& spring : r.springs) {
      j.open("", '{');
      j.value("nodo", std::to_string(spring.node));
      j.numbers("constantes", spring.value, components);
      j.close('}');
    }
    j.close(']');
  }

  if (!r.settlements.empty()) {
    j.open("asentamientos", '[');
    for (const auto& settlement : r.settlements) {
      j.open("", '{');
      j.value("nodo", std::to_string(settlement.node));
      j.numbers("valores", settlement.value, components);
      j.close('}');
    }
    j.close(']');
  }

  j.open("cargas", '{');
  j.value("tipo", std::to_string(r.load_type));
  std::vector<std::pair<std::int32_t, NodeValues>> rows;
  for (const auto& load : r.nodal_loads) rows.emplace_back(load.node, load.value);
  node_values(j, "nodales", rows, components);
  j.open("acciones_en_elementos", '[');
  for (const auto& action : r.member_actions) {
    j.open("", '{');
    j.value("elemento", std::to_string(action.member));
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

  j.open("resultados", '{');
  rows.clear();
  for (std::size_t n = 0; n < r.displacements.size(); ++n) {
    rows.emplace_back(static_cast<std::int32_t>(n + 1), r.displacements[n]);
  }
  node_values(j, "desplazamientos", rows, components);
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

  j.boolean("doble_precision", r.double_precision);
  j.number("residuo_relativo", r.relative_residual);
  j.open("avisos", '[');
  for (const std::string& warning : r.warnings) j.string("", warning);
  j.close(']');
  j.boolean("mecanismo", r.mechanism);
  j.open("modo_del_mecanismo", '[');
  for (std::size_t n = 0; n < r.mechanism_mode.size(); ++n) {
    j.numbers("", r.mechanism_mode[n], components);
  }
  j.close(']');
  j.close('}');
  return std::move(j).text();
}

CsvTables csv_tables(const SolvedStructure& r) {
  const auto components = static_cast<std::size_t>(r.components.count);
  const char* displacement_names[kMaxComponents];
  const char* reaction_names[kMaxComponents];
  for (int j = 1; j <= r.components.count; ++j) {
    displacement_names[j - 1] = r.components(j).displacement;
    reaction_names[j - 1] = r.components(j).reaction;
  }
  auto row = [&](std::int32_t number, const auto& values, std::size_t count) {
    std::string line = std::to_string(number);
    for (std::size_t c = 0; c < count; ++c) line += "," + csv_number(values[c]);
    return line + "\n";
  };
  auto header = [&](const char* first, const char* const* names, std::size_t count) {
    std::string line = first;
    for (std::size_t c = 0; c < count; ++c) line += std::string(",") + names[c];
    return line + "\n";
  };
  CsvTables t;
  t.displacements = header("nodo", displacement_names, components);
  for (std::size_t n = 0; n < r.displacements.size(); ++n) {
    t.displacements += row(static_cast<std::int32_t>(n + 1), r.displacements[n], components);
  }
  t.reactions = header("nodo", reaction_names, components);
  for (const auto& reaction : r.reactions) {
    t.reactions += row(reaction.node, reaction.value, components);
  }
  std::vector<const char*> force_names;
  for (const std::string& label : r.member_force_labels) force_names.push_back(label.c_str());
  const std::size_t forces = force_names.size();
  t.forces = header("elemento", force_names.data(), forces);
  for (std::size_t l = 0; l < r.member_forces.size(); ++l) {
    t.forces += row(static_cast<std::int32_t>(l + 1), r.member_forces[l], forces);
  }
  return t;
}

void write_json_file(const SolvedStructure& record, const std::string& path) {
  write_data_file(path, json_text(record));
}

std::array<std::string, 3> csv_paths(const std::string& prefix) {
  return {prefix + "-desplazamientos.csv", prefix + "-reacciones.csv", prefix + "-fuerzas.csv"};
}

void write_csv_files(const SolvedStructure& record, const std::string& prefix) {
  const CsvTables t = csv_tables(record);
  const std::array<std::string, 3> paths = csv_paths(prefix);
  write_data_file(paths[0], t.displacements);
  write_data_file(paths[1], t.reactions);
  write_data_file(paths[2], t.forces);
}

}  // namespace truss

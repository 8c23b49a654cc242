// Reading, solving and reporting further load cases and combinations.
#include "program/load_cases.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <span>
#include <sstream>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "analysis/case_loads.h"
#include "analysis/envelopes.h"
#include "analysis/solver.h"
#include "analysis/supports_loads.h"
#include "channels/arithmetic_check.h"
#include "channels/channel_numbers.h"
#include "channels/data_error.h"
#include "channels/io_statements.h"
#include "format/text.h"
#include "input/dialogue.h"
#include "input/load_input.h"
#include "model/partition.h"
#include "model/variant.h"
#include "outputs/frame_member.h"
#include "outputs/solved_structure_from_tables.h"
#include "platform/io_error.h"

namespace truss {
namespace {

constexpr Format kCaseHeading = R"f((///,5x,'CASO DE CARGA',I4,': ',A))f"_fmt;
constexpr Format kCombinationHeading = R"f((///,5x,'COMBINACIÓN',I4,': ',A))f"_fmt;
constexpr Format kTermsHeading = R"f((//,5x,'Caso        Factor',/))f"_fmt;
constexpr Format kTermLine = "(5x,I4,4x,F10.4)"_fmt;
constexpr Format kEnvelopeHeading = R"f((///,5x,'ENVOLVENTES SOBRE ',A))f"_fmt;

constexpr std::size_t kLongestTitle = 80;

const char* const kLoadTypeName[] = {"el tipo de carga"};
const char* const kTermCountName[] = {"el número de términos"};

// One set of results of the report: a case or a combination.
struct ResultSet {
  std::string label;   // "caso 2", "comb. 1": who governs an envelope entry
  ReportValues shown;  // as the report prints it
};

std::string without_trailing_blanks(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
  return text;
}

// Whether a line is a block's keyword line ("COMBINACIONES 2"), which
// where a title is expected means that a count promised more than follows.
bool keyword_line(const std::string& line) {
  std::istringstream words(line);
  std::string keyword, count, more;
  if (!(words >> keyword >> count) || (words >> more)) return false;
  for (char& c : keyword) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return (keyword == "CASOS" || keyword == "COMBINACIONES") &&
         count.find_first_not_of("+-0123456789") == std::string::npos;
}

// A block's text line: `what` names it for the refusals.
std::string read_title(KeywordBlocks& blocks, const std::string& what) {
  const std::optional<std::string> line = blocks.take_line();
  if (!line) refuse("el archivo termina donde se esperaba " + what);
  std::string title = without_trailing_blanks(*line);
  if (keyword_line(title)) {
    refuse("se esperaba " + what + " y la línea dice \"" + title +
           "\": el número del bloque anterior promete más de lo que sigue");
  }
  // As the run's title: its first 80 characters, the rest of the line left.
  title = without_trailing_blanks(title.substr(0, char_prefix_bytes(title, kLongestTitle)));
  return title;
}

// A refusal within a case's records names the case as well as the line.
template <typename Read>
void naming_the_case(std::int32_t number, const std::string& title, Read read) {
  const std::string named = "caso de carga " + std::to_string(number) + " (" + title + ")";
  try {
    read();
  } catch (const DataError& error) {
    throw DataError(std::string(error.what()) + "  En el " + named + "\n");
  } catch (IoError& error) {
    error.append_detail(error.detail().empty() ? "En el " + named : " (" + named + ")");
    throw;
  }
}

// Reads case `number`'s loads into the work array from `case_start`,
// echoing them as the load sections do.
CaseLoads read_case(KeywordBlocks& blocks, const ProblemTables& t, std::int64_t case_start,
                    std::int32_t number, const std::string& title) {
  const Variant& v = variant();
  WorkArray& work = *run_work_array();
  // Each case's tables take the place of the one before: its rows, and
  // any null value in them, start from zero.
  partition_further_case(true);
  work.clear_between(case_start, partition_reach());
  Word* const loads = work.at(case_start);
  CaseLoads c{loads, 0, 0, nullptr, 0};
  naming_the_case(number, title, [&] {
    if (v.has_load_types) {
      read_values({item(c.load_type)}, {kLoadTypeName});
      accept_number(c.load_type, 1, 4, "el tipo de carga");
      switch (c.load_type) {
        case 1:
          LCAR1(loads, c.load_records, t.nodes);
          break;
        case 2:
          LCAR2(loads, c.load_records, t.nodes, t.codes);
          break;
        case 3:
          LCAR3(loads, c.load_records, t.elements);
          break;
        default:
          LCAR4(loads, c.load_records, t.elements);
          break;
      }
    } else {
      LCARN(loads, c.load_records, t.nodes);
    }
    if (v.stages != nullptr) {
      c.member_loads = loads + static_cast<std::ptrdiff_t>(v.load_row_words) * c.load_records;
      v.stages->member_loads(c.member_loads, c.member_load_count, t.coord, t.conn, t.nodes,
                             t.elements);
      if (v.stages->case_blocks != nullptr) {
        v.stages->case_blocks(blocks, t.coord, t.conn, t.codes, c.member_loads, c.member_load_count,
                              t.nodes, t.elements);
      }
      if (v.stages->case_structure_rows != nullptr) {
        v.stages->case_structure_rows(t.member_loads, t.member_load_count, c.member_loads,
                                      c.member_load_count);
      }
    }
  });
  return c;
}

// A case's tables put back where they were read, for its solution.
CaseLoads restored(const FurtherLoadSets::Case& c, std::int64_t case_start) {
  WorkArray& work = *run_work_array();
  work.clear_between(case_start, partition_reach());
  Word* const loads = work.at(case_start);
  std::copy(c.words.begin(), c.words.end(), loads);
  return {loads, c.load_type, c.load_records,
          c.member_loads_at < 0 ? nullptr : loads + c.member_loads_at, c.member_load_count};
}

// What the report shows of a case's displacements (a frame's settled
// supports, their settlement), so that a combination sums what its cases show.
ReportValues& shown(const ProblemTables& t, ReportValues& values) {
  const Stages* const stages = variant().stages;
  if (stages != nullptr && stages->shown_displacements != nullptr) {
    stages->shown_displacements(values.displacements.all(), values.displacements.width(), t.coord,
                                t.nodes, t.member_loads, t.member_load_count);
  }
  return values;
}

// A term of a combination, read from the line's text in double
// precision, so that a factor keeps every digit it is given.
using Term = FurtherLoadSets::Term;

Term read_term(std::int32_t combination, std::int32_t cases) {
  const std::string what = "un término de la combinación " + std::to_string(combination);
  const std::optional<std::string> line = read_data_line();
  if (!line) refuse("el archivo termina donde se esperaba " + what + " (caso y factor)");
  std::vector<std::string> words;
  std::string word;
  for (const char c : *line + " ") {
    if (c == ' ' || c == '\t' || c == ',') {
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
    } else {
      word += c;
    }
  }
  auto number_of = [](const std::string& text, auto& value) {
    char* end = nullptr;
    if constexpr (std::is_same_v<std::remove_reference_t<decltype(value)>, double>) {
      value = std::strtod(text.c_str(), &end);
    } else {
      const long long whole = std::strtoll(text.c_str(), &end, 10);
      if (whole < INT32_MIN || whole > INT32_MAX) return false;
      value = static_cast<std::int32_t>(whole);
    }
    return !text.empty() && *end == '\0';
  };
  Term term{0, 0.0};
  if (words.size() < 2 || !number_of(words[0], term.number) || !number_of(words[1], term.factor) ||
      !std::isfinite(term.factor)) {
    refuse(what + " debe dar el número de un caso y su factor, y dice \"" +
           without_trailing_blanks(*line) + "\"");
  }
  if (term.number < 1 || term.number > cases) {
    refuse(what + " nombra el caso " + std::to_string(term.number) + ", que no existe: hay " +
           std::to_string(cases) + (cases == 1 ? " caso" : " casos"));
  }
  return term;
}

// The sum of the sets' values times their factors, in double precision;
// with `magnitudes`, times their factors' magnitudes (a sum of error bounds).
ReportValues combined(const std::vector<Term>& terms, const std::vector<ReportValues>& exact,
                      bool magnitudes = false) {
  ReportValues sum = exact.front();
  auto scale_into = [](std::span<double> into, std::span<const double> from, double factor,
                       bool first) {
    for (std::size_t k = 0; k < into.size(); ++k) {
      into[k] = first ? factor * from[k] : into[k] + factor * from[k];
    }
  };
  for (std::size_t t = 0; t < terms.size(); ++t) {
    const ReportValues& values = exact[static_cast<std::size_t>(terms[t].number - 1)];
    const double f = magnitudes ? std::fabs(terms[t].factor) : terms[t].factor;
    const bool first = t == 0;
    scale_into(sum.displacements.all(), values.displacements.values(), f, first);
    scale_into(sum.reactions.all(), values.reactions.values(), f, first);
    scale_into(sum.members, values.members, f, first);
  }
  return sum;
}

// The edit descriptor of the values of a line format ("f12.3"), so that an
// envelope shows each number as its table does.
std::string value_field(const Format& line) {
  const std::string_view text = line.text();
  for (std::size_t k = 0; k + 1 < text.size(); ++k) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[k])));
    if ((c != 'f' && c != 'e') || !std::isdigit(static_cast<unsigned char>(text[k + 1]))) continue;
    std::size_t end = k + 1;
    while (end < text.size() &&
           (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.')) {
      ++end;
    }
    return std::string(text.substr(k, end - k));
  }
  return "e12.5";
}

std::size_t field_width(const std::string& field) {
  return static_cast<std::size_t>(std::atoi(field.c_str() + 1));
}

// One envelope table: a heading, then per row its number, the component
// and the entries with the sets that give them.
void write_envelope_table(
    const std::string& heading, const std::string& field, bool magnitude,
    const std::vector<std::tuple<std::int32_t, std::string, const EnvelopeEntry*>>& rows,
    const std::vector<ResultSet>& sets) {
  const std::size_t w = field_width(field);
  auto column = [&](const std::string& name) {
    // Each value column is the field and the label after it.
    const std::size_t length = char_count(name);
    return std::string(w > length ? w - length : 0, ' ') + name + "  Por       ";
  };
  const bool members = heading.starts_with("Fuerzas");
  std::string titles = members ? "Elemento   Comp" : "Nodo   Comp";
  titles += column("Máximo") + column("Mínimo");
  if (magnitude) titles += column("Magnitud");
  const RuntimeFormat head("(//,5x,'" + heading + "',//,5x,'" + without_trailing_blanks(titles) +
                           "',/)");
  write(kOutputUnit, head);
  std::string line = std::string("(5X,") + (members ? "I8" : "I4") + ",3X,A4," + field + ",2X,A," +
                     field + ",2X,A";
  if (magnitude) line += "," + field + ",2X,A";
  const RuntimeFormat row_format(line + ")");
  // The sets' names in columns of their own, the last one as it is.
  auto named = [&](std::size_t set, bool last) {
    std::string name = sets[set].label;
    if (!last) name.resize(std::max<std::size_t>(name.size(), 10), ' ');
    return name;
  };
  for (const auto& [number, component, entry] : rows) {
    std::vector<std::string> names = {named(entry->largest_by, false),
                                      named(entry->smallest_by, !magnitude),
                                      named(entry->magnitude_by, true)};
    std::vector<Value> values = {number,   component,       entry->largest,
                                 names[0], entry->smallest, names[1]};
    if (magnitude) {
      values.push_back(entry->magnitude);
      values.push_back(names[2]);
    }
    write(kOutputUnit, row_format, std::span<const Value>(values));
  }
}

Envelopes write_envelopes(const std::vector<ResultSet>& sets, bool over_combinations) {
  Routine routine("ENVOLV");
  const Variant& v = variant();
  const ResultTexts& texts = v.results;
  std::vector<const ReportValues*> shown;
  for (const ResultSet& set : sets) shown.push_back(&set.shown);
  const Envelopes e = envelopes_of(shown);
  write(kOutputUnit, kEnvelopeHeading,
        {std::string(over_combinations ? "LAS COMBINACIONES" : "LOS CASOS DE CARGA")});
  // A component by its axis; the rotation of a plane frame as its table's
  // column calls it.
  const NodeComponents& components = v.components;
  int rotations = 0;
  for (int j = 1; j <= components.count; ++j) rotations += components.is_rotation(j) ? 1 : 0;
  auto component_name = [&](int j, const char* rotation) {
    const std::string axis(1, "xyz"[components(j).axis - 1]);
    if (!components.is_rotation(j)) return axis;
    return rotations == 1 ? std::string(rotation) : std::string(rotation).substr(0, 1) + axis;
  };
  using Rows = std::vector<std::tuple<std::int32_t, std::string, const EnvelopeEntry*>>;
  Rows rows;
  for (std::size_t n = 0; n < e.displacements.size(); ++n) {
    for (int j = 0; j < components.count; ++j) {
      rows.emplace_back(static_cast<std::int32_t>(n + 1), component_name(j + 1, "giro"),
                        &e.displacements[n][static_cast<std::size_t>(j)]);
    }
  }
  write_envelope_table("Desplazamientos nodales:", value_field(texts.displacement_line), true, rows,
                       sets);
  rows.clear();
  for (const auto& [node, entries] : e.reactions) {
    for (int j = 0; j < components.count; ++j) {
      rows.emplace_back(node, component_name(j + 1, "mom."), &entries[static_cast<std::size_t>(j)]);
    }
  }
  write_envelope_table("Reacciones:", value_field(texts.reaction_line), false, rows, sets);
  rows.clear();
  const char* const frame_names[] = {"N i", "V i", "M i", "N j", "V j", "M j"};
  for (std::size_t m = 0; m * e.member_width < e.members.size(); ++m) {
    for (std::size_t c = 0; c < e.member_width; ++c) {
      rows.emplace_back(static_cast<std::int32_t>(m + 1),
                        e.member_width == 1 ? "N" : frame_names[c],
                        &e.members[m * e.member_width + c]);
    }
  }
  write_envelope_table("Fuerzas en los elementos:", value_field(texts.member_line), false, rows,
                       sets);
  return e;
}

// The envelopes for the record, each entry with its set's label.
SolvedStructure::Envelopes recorded(const Envelopes& e, const std::vector<ResultSet>& sets,
                                    bool over_combinations) {
  using Entry = SolvedStructure::Envelopes::Entry;
  auto entry = [&](const EnvelopeEntry& x) {
    return Entry{x.largest,
                 x.smallest,
                 x.magnitude,
                 sets[x.largest_by].label,
                 sets[x.smallest_by].label,
                 sets[x.magnitude_by].label};
  };
  auto per_node = [&](const std::array<EnvelopeEntry, kMaxComponents>& x) {
    std::array<Entry, kMaxComponents> entries;
    for (std::size_t j = 0; j < e.components; ++j) entries[j] = entry(x[j]);
    return entries;
  };
  SolvedStructure::Envelopes r;
  r.over_combinations = over_combinations;
  for (const auto& d : e.displacements) r.displacements.push_back(per_node(d));
  for (const auto& [node, x] : e.reactions) r.reactions.emplace_back(node, per_node(x));
  for (std::size_t m = 0; m * e.member_width < e.members.size(); ++m) {
    std::vector<Entry> line;
    for (std::size_t c = 0; c < e.member_width; ++c) {
      line.push_back(entry(e.members[m * e.member_width + c]));
    }
    r.member_forces.push_back(std::move(line));
  }
  return r;
}

// A case's loads and results for the record: the load fields as
// record_model fills them, the results as printed.
SolvedStructure::LoadSet recorded_case(std::int32_t number, const std::string& title,
                                       const ProblemTables& case_tables,
                                       const SolvedStructure& record, const ReportValues& values,
                                       bool in_double) {
  SolvedStructure::LoadSet set{number, title, "caso " + std::to_string(number), {}, {}};
  set.record.components = record.components;
  set.record.member_force_labels = record.member_force_labels;
  SolvedStructure model;
  record_model(case_tables, static_cast<std::int32_t>(record.sections.size()), "", "", "", model);
  set.record.load_type = model.load_type;
  set.record.nodal_loads = std::move(model.nodal_loads);
  set.record.member_actions = std::move(model.member_actions);
  set.record.member_loads = std::move(model.member_loads);
  set.record.settlements = std::move(model.settlements);
  record_results(values, set.record);
  set.record.largest_moments = values.largest_moments;
  set.record.double_precision = in_double;
  return set;
}

// A frame's case: the structure with its loads, for the largest moments
// along its members; `values` are its results as printed.
SolvedStructure case_structure(const SolvedTables& solved, const ProblemTables& case_tables,
                               const ReportValues& values) {
  SolvedStructure s;
  record_model(case_tables, solved.sections, "", "", "", s);
  record_results(values, s);
  return s;
}

// A load along a member times `factor`: every value that is a force or a
// temperature change, never a distance, a coefficient or a depth.
SolvedStructure::MemberLoad scaled(SolvedStructure::MemberLoad load, double factor) {
  auto& x = load.values;
  switch (load.kind) {
    case 1:
    case 2:
    case 4:
    case 5:
    case 6:
    case 8:
      x[0] *= factor;
      load.value *= factor;
      break;
    case 3:  // w1 and w2
    case 7:  // qx and qy
      x[0] *= factor;
      x[1] *= factor;
      load.value *= factor;
      load.distance *= factor;
      break;
    case 9:  // the uniform change and the difference
      x[1] *= factor;
      x[2] *= factor;
      load.distance *= factor;
      break;
    default:
      break;
  }
  return load;
}

// A frame's combination: case 1's structure with every term's loads along
// the members times its factor, and the combination's results, so that its
// largest moments are those of the loads it sums.
SolvedStructure combination_structure(const std::vector<SolvedStructure>& cases,
                                      const std::vector<Term>& terms, const ReportValues& values) {
  SolvedStructure s = cases.front();
  s.member_loads.clear();
  for (const Term& term : terms) {
    for (const auto& load : cases[static_cast<std::size_t>(term.number - 1)].member_loads) {
      s.member_loads.push_back(scaled(load, term.factor));
    }
  }
  record_results(values, s);
  return s;
}

}  // namespace

FurtherLoadSets read_load_cases(KeywordBlocks& blocks, const ProblemTables& t,
                                std::int32_t half_band, std::int64_t case_start) {
  FurtherLoadSets sets;
  const KeywordLine* next = blocks.peek();
  if (next == nullptr) return sets;
  partition_half_band(half_band);  // the band as assembled, for the room of the cases
  WorkArray& work = *run_work_array();

  if (next->keyword == "CASOS") {
    const std::int32_t further = blocks.take_count();
    for (std::int32_t k = 2; k <= further + 1; ++k) {
      FurtherLoadSets::Case& c = sets.cases.emplace_back();
      c.number = k;
      c.title = read_title(blocks, "el título del caso de carga " + std::to_string(k));
      CaseLoads loads;
      {
        // Written in its place in the report, once every block is read.
        HoldOutput hold(kOutputUnit, c.echo);
        write(kOutputUnit, kCaseHeading, {k, c.title});
        loads = read_case(blocks, t, case_start, k, c.title);
      }
      const std::int64_t reach = partition_reach();
      if (reach >= case_start) c.words.assign(loads.loads, work.at(reach) + 1);
      c.load_type = loads.load_type;
      c.load_records = loads.load_records;
      if (loads.member_loads != nullptr) c.member_loads_at = loads.member_loads - loads.loads;
      c.member_load_count = loads.member_load_count;
    }
    partition_further_case(false);
    next = blocks.peek();
  }

  if (next != nullptr && next->keyword == "COMBINACIONES") {
    const std::int32_t count = blocks.take_count();
    const auto case_count = static_cast<std::int32_t>(sets.cases.size()) + 1;
    for (std::int32_t k = 1; k <= count; ++k) {
      FurtherLoadSets::Combination& combination = sets.combinations.emplace_back();
      combination.title = read_title(blocks, "el título de la combinación " + std::to_string(k));
      std::int32_t term_count = 0;
      read_values({item(term_count)}, {kTermCountName});
      accept_that(term_count >= 1, "el número de términos de la combinación " + std::to_string(k) +
                                       " es " + std::to_string(term_count) +
                                       " y debe ser 1 o mayor");
      // A case named again adds its factor to the one it has.
      std::vector<Term>& terms = combination.terms;
      for (std::int32_t n = 0; n < term_count; ++n) {
        const Term term = read_term(k, case_count);
        auto same = std::find_if(terms.begin(), terms.end(),
                                 [&](const Term& other) { return other.number == term.number; });
        if (same == terms.end()) {
          terms.push_back(term);
        } else {
          same->factor += term.factor;
        }
      }
    }
    next = blocks.peek();
  }
  if (next != nullptr) {
    const bool any = !sets.cases.empty() || !sets.combinations.empty();
    if (any && (next->keyword == "CASOS" || next->keyword == "COMBINACIONES")) {
      blocks.refuse_unexpected(
          "el fin del archivo: cada bloque va una vez, CASOS antes de "
          "COMBINACIONES,");
    }
    blocks.refuse_unexpected(!any                        ? "CASOS o COMBINACIONES"
                             : sets.combinations.empty() ? "COMBINACIONES o el fin del archivo"
                                                         : "el fin del archivo");
  }
  return sets;
}

namespace {

// The components a case's nodal records load that are held only for want
// of stiffness (kHeldWithoutSupport), each once in node order.
std::vector<MovingComponent> loaded_without_stiffness(const ProblemTables& t, const CaseLoads& c) {
  const Variant& v = variant();
  std::vector<MovingComponent> moving;
  if (v.has_load_types && c.load_type != 1) return moving;
  const int ndof = v.ndof();
  std::vector<bool> loaded(static_cast<std::size_t>(t.nodes) * static_cast<std::size_t>(ndof));
  for (std::int32_t k = 0; k < c.load_records; ++k) {
    const Word* row = c.loads + static_cast<std::ptrdiff_t>(k) * v.load_row_words;
    const std::int32_t node = integer_part(row[0].r);
    if (node < 1 || node > t.nodes) continue;
    for (int j = 1; j <= ndof; ++j) {
      if (row[j].r != 0.0f) loaded[static_cast<std::size_t>((node - 1) * ndof + j - 1)] = true;
    }
  }
  const RealTable support(t.codes, t.nodes);
  for (std::int32_t node = 1; node <= t.nodes; ++node) {
    for (int j = 1; j <= ndof; ++j) {
      if (loaded[static_cast<std::size_t>((node - 1) * ndof + j - 1)] &&
          support(node, j) == kHeldWithoutSupport) {
        moving.push_back({node, j});
      }
    }
  }
  return moving;
}

}  // namespace

std::optional<int> report_load_cases(const FurtherLoadSets& sets, const SolvedTables& solved,
                                     DoubleCheck& check, const ReportValues& first,
                                     bool first_in_double, SolvedStructure* record) {
  if (sets.empty()) return std::nullopt;
  const ProblemTables& t = solved.tables;
  // The cases reported from the double-precision results, said once.
  std::vector<std::int32_t> in_double_cases;
  if (first_in_double) in_double_cases.push_back(1);
  const auto case_count = static_cast<std::int32_t>(sets.cases.size()) + 1;

  // Case 1's double-precision results, for the combinations; where the
  // check has none (a mechanism) the printed ones.
  std::vector<ResultSet> cases;
  std::vector<ReportValues> exact;
  cases.push_back({"caso 1", first});
  const ReportValues* const exact_first = check.exact_results();
  exact.push_back(exact_first != nullptr ? *exact_first : first);
  shown(t, exact.back());
  // Each case's error bounds, of which a combination's are the sum times
  // its factors' magnitudes; none where a case has none.
  std::vector<ReportValues> bounds = {check.bounds()};
  // A frame's cases as structures, for the largest moments of each case and
  // combination.
  const bool moments = variant().results.largest_moment_line != nullptr;
  std::vector<SolvedStructure> structures;
  if (moments) structures.push_back(case_structure(solved, t, first));

  for (const FurtherLoadSets::Case& further : sets.cases) {
    const std::int32_t k = further.number;
    const std::string& title = further.title;
    further.echo.write_to(kOutputUnit);
    const CaseLoads c = restored(further, solved.case_start);
    // A joint whose members are all hinged is held without stiffness of its
    // own, for case 1 loads nothing there: a further case's moment on it
    // turns it freely.
    if (const std::vector<MovingComponent> moving = loaded_without_stiffness(t, c);
        !moving.empty()) {
      write_precision_note(in_double_cases, case_count);
      return check.warn_of_motion(moving);
    }
    ProblemTables case_tables = t;
    case_tables.loads = c.loads;
    case_tables.load_type = c.load_type;
    case_tables.load_records = c.load_records;
    case_tables.member_loads = c.member_loads;
    case_tables.member_load_count = c.member_load_count;
    ReportValues values;
    try {
      std::vector<float> fixed_ends;
      run_checked("CARGAS", [&] {
        fixed_ends = case_load_vector(t.eq, t.coord, t.conn, t.element_sections, t.properties,
                                      t.nodes, solved.equations, t.elements, c, solved.load_vector);
      });
      run_checked("BACKS", [&] {
        BACKS(solved.equations, solved.half_band, solved.band, solved.extents, solved.load_vector);
      });
      run_checked("ESF", [&] {
        values = single_results(t.eq, t.coord, solved.load_vector, t.nodes, t.elements, t.codes,
                                c.loads, c.load_type, c.load_records, fixed_ends.data());
        if (!all_finite(values)) raise_indefinite();
      });
    } catch (const IoError&) {
      if (!check.mechanism()) throw;
      write_precision_note(in_double_cases, case_count);
      return check.warn_if_mechanism();
    }
    check.solve_case(case_tables);
    const bool in_double = check.choose_results(values, false);
    if (in_double) in_double_cases.push_back(k);
    shown(case_tables, values);
    if (moments) {
      structures.push_back(case_structure(solved, case_tables, values));
      values.largest_moments = largest_moments(structures.back());
    }
    write_result_tables(values);
    if (record != nullptr) {
      record->cases.push_back(recorded_case(k, title, case_tables, *record, values, in_double));
    }
    const ReportValues* const exact_case = check.exact_results();
    exact.push_back(exact_case != nullptr ? *exact_case : values);
    shown(case_tables, exact.back());
    bounds.push_back(check.bounds());
    cases.push_back({"caso " + std::to_string(k), std::move(values)});
    if (solved.watcher != nullptr) solved.watcher->further_case(k, title, case_tables);
  }

  std::vector<ResultSet> combinations;
  for (std::size_t n = 0; n < sets.combinations.size(); ++n) {
    const auto k = static_cast<std::int32_t>(n + 1);
    const FurtherLoadSets::Combination& combination = sets.combinations[n];
    const std::vector<Term>& terms = combination.terms;
    write(kOutputUnit, kCombinationHeading, {k, combination.title});
    write(kOutputUnit, kTermsHeading);
    for (const Term& term : terms) write(kOutputUnit, kTermLine, {term.number, term.factor});
    ReportValues values = combined(terms, exact);
    const bool bounded = std::all_of(bounds.begin(), bounds.end(), [&](const ReportValues& b) {
      return b.members.size() == values.members.size() &&
             b.displacements.size() == values.displacements.size() &&
             b.reactions.size() == values.reactions.size();
    });
    if (bounded) check.zero_within(combined(terms, bounds, true), values);
    if (moments) {
      values.largest_moments = largest_moments(combination_structure(structures, terms, values));
    }
    write_result_tables(values);
    if (record != nullptr) {
      SolvedStructure::LoadSet set{k, combination.title, "comb. " + std::to_string(k), {}, {}};
      set.record.components = record->components;
      set.record.member_force_labels = record->member_force_labels;
      for (const Term& term : terms) set.terms.emplace_back(term.number, term.factor);
      record_results(values, set.record);
      set.record.largest_moments = values.largest_moments;
      record->combinations.push_back(std::move(set));
    }
    if (solved.watcher != nullptr) {
      std::vector<std::pair<std::int32_t, double>> named;
      for (const Term& term : terms) named.emplace_back(term.number, term.factor);
      solved.watcher->combination(k, combination.title, named);
    }
    combinations.push_back({"comb. " + std::to_string(k), std::move(values)});
  }
  const std::vector<ResultSet>& shown_sets = combinations.empty() ? cases : combinations;
  const Envelopes e = write_envelopes(shown_sets, !combinations.empty());
  if (record != nullptr) {
    record->envelopes.push_back(recorded(e, shown_sets, !combinations.empty()));
  }
  write_precision_note(in_double_cases, case_count);
  return std::nullopt;
}

}  // namespace truss

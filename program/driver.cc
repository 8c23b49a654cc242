// The driver: one straight pass over the sections of a problem.
#include "program/driver.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/numbering.h"
#include "analysis/results.h"
#include "analysis/solver.h"
#include "analysis/stiffness.h"
#include "analysis/supports_loads.h"
#include "channels/arithmetic_check.h"
#include "channels/channel_numbers.h"
#include "channels/console.h"
#include "channels/data_error.h"
#include "channels/io_statements.h"
#include "channels/io_system.h"
#include "channels/keyword_blocks.h"
#include "check/double_check.h"
#include "input/dialogue.h"
#include "input/load_input.h"
#include "input/structure_input.h"
#include "model/action_index.h"
#include "model/partition.h"
#include "model/variant.h"
#include "model/work_array.h"
#include "outputs/frame_member.h"
#include "outputs/solved_structure_from_tables.h"
#include "outputs/worked_solution.h"
#include "platform/io_error.h"
#include "program/credits.h"
#include "program/load_cases.h"

namespace truss {

namespace {

constexpr Format kInputMenu =
    R"f((////,5X,'Entrada de datos por:',                                    //,5X,' T - teclado',                                              /,5X,' A - archivo',                                    //,5x,'INTRODUZCA OPCION : ',\))f"_fmt;
constexpr Format kOutputMenu =
    R"f((///,5X,'Salida de resultados por:',                                 //,5X,' P - pantalla',                                             /,5X,' I - impresora',                                            /,5X,' A - archivo',                                    //,5x,'INTRODUZCA OPCION : ',\))f"_fmt;
constexpr Format kFileNamePrompt = R"f((//,5X,'Introduzca el nombre del archivo : ',\))f"_fmt;
// A typed file name is taken whole: one cut at 20 characters would name
// another file.
constexpr Format kFileName = "(A)"_fmt;
constexpr Format kNewPage = "(1H1)"_fmt;
constexpr Format kTitlePrompt = R"f((//,5x,'Título de la corrida ',\))f"_fmt;
constexpr Format kTitleRead = "(20A4)"_fmt;
constexpr Format kTitleEcho = "(1X,20A4)"_fmt;
constexpr Format kLengthUnitPrompt = R"f((//,5x,'Las unidades de longitud son : ',\))f"_fmt;
constexpr Format kForceUnitPrompt = R"f((//,5x,'Las unidades de fuerza son : ',\))f"_fmt;
constexpr Format kUnitName = "(5a4)"_fmt;
constexpr Format kElementCountPrompt = R"f((//,'     Número de elementos = ',\))f"_fmt;
constexpr Format kLoadTypeQuestion =
    R"f((///,                                                       5x,'Especifique el tipo de carga actuante en la estructura ',/,   5x,'de acuerdo con las siguientes 4 opciones:',//,                5x,'Cargas concentradas en los nodos, teclee 1.',/,               5x,'Desplazamientos forzados en los nodos, teclee 2.',/,          5x,'Cambios de temperatura, teclee 3.',/,                         5x,'Longitudes incorrectas de los elementos, teclee 4.',/,        //,5x,'Introduzca el código de carga :',\))f"_fmt;
constexpr Format kCountsEcho =
    R"f((//,5x,'Número de nodos     = ',i3,                                 /,5x,'Número de elementos = ',i3))f"_fmt;

constexpr Format kRenumbered =
    R"f((/,5x,'Nodos renumerados: medio ancho de banda ',a,' (la numeración del archivo daría ',a,').'))f"_fmt;
constexpr std::string_view kRenumberedNote = "Nodos renumerados: ";

constexpr Format kAsterisks =
    R"f((/,5x,'Campos con asteriscos en el informe: ',a,' (--csv y --json tienen todos los valores; --campos-amplios los ensancha).'))f"_fmt;
constexpr std::string_view kAsterisksNote = "Campos con asteriscos en el informe: ";

// The counts and the load type, for messages.
const char* const kNodeCountName[] = {"el número de nodos"};
const char* const kElementCountName[] = {"el número de elementos"};
const char* const kLoadTypeName[] = {"el tipo de carga"};

// Reads `n` text words of 4 characters with `format`; `what` names the text.
template <std::size_t N>
void read_words(int unit, const Format& format, std::array<std::string, N>& words,
                const char* what) {
  std::array<std::string*, N> fields;
  for (std::size_t i = 0; i < N; ++i) fields[i] = &words[i];
  read(unit, format, std::span<std::string* const>(fields), what);
}

template <std::size_t N>
void write_words(int unit, const Format& format, const std::array<std::string, N>& words) {
  std::vector<Value> values(words.begin(), words.end());
  write(unit, format, std::span<const Value>(values));
}

// Step 2 and 3 of the dialogue: asks until the answer is one of the menu's.
std::string ask_input_name() {
  for (;;) {
    write(kConsoleUnit, kInputMenu);
    const char c = read_answer();
    if (c == 'T' || c == 't') {
      input_mode = 0;
      return "USER                ";
    }
    if (c == 'A' || c == 'a') {
      write(kConsoleUnit, kFileNamePrompt);
      std::string name;
      read(kConsoleUnit, kFileName, {&name});
      input_mode = 1;
      return name;
    }
  }
}

std::string ask_output_name() {
  for (;;) {
    write(kConsoleUnit, kOutputMenu);
    const char c = read_answer();
    if (c == 'P' || c == 'p') return "user";
    if (c == 'I' || c == 'i') return "prn";
    if (c == 'A' || c == 'a') {
      write(kConsoleUnit, kFileNamePrompt);
      std::string name;
      read(kConsoleUnit, kFileName, {&name});
      return name;
    }
  }
}

template <std::size_t N>
std::string joined(const std::array<std::string, N>& words) {
  std::string text;
  for (const std::string& word : words) text += word;
  return text;
}

// The dialogue shows the prompt even when the data come from a file.
std::string read_unit_name(const Format& prompt, const char* what, bool dialogue) {
  if (dialogue) write(kConsoleUnit, prompt);
  std::array<std::string, 5> words;
  read_words(kInputUnit, kUnitName, words, what);
  write(kOutputUnit, prompt);
  write_words(kOutputUnit, kUnitName, words);
  return joined(words);
}

// Closes the run's channels; then, the report complete, says on the
// console how many of its fields are asterisks.
void close_and_note_asterisks() {
  const std::int64_t fields = io().output(kOutputUnit).asterisk_fields;
  close(kInputUnit);
  close(kOutputUnit);
  if (fields > 0) write(kConsoleUnit, kAsterisks, {std::to_string(fields)});
}

// What the input sections leave: the counts and where each table starts.
struct Problem {
  std::string title, length_unit, force_unit;
  std::int32_t nodes = 0, elements = 0, equations = 0, sections = 1, load_records = 1,
               load_type = 0, member_loads = 0;
  PartitionCounts counts;
  std::int64_t start1 = 0, start2 = 0, start3 = 0, start4 = 0, start5 = 0, start6 = 0, start7 = 0,
               start_member_loads = 0;
};

// Reads the problem from the title to the members' band into the run's
// work array, the sections in their order; `dialogue` shows the unit
// prompts as the dialogue does.
Problem read_problem(const Variant& v, bool dialogue, const RunSettings& settings,
                     KeywordBlocks& blocks) {
  WorkArray* const work = run_work_array();
  Problem p;
  // The title and unit names are echoed at once and not kept.
  if (input_mode == 0) write(kConsoleUnit, kTitlePrompt);
  std::array<std::string, 20> title;
  read_words(kInputUnit, kTitleRead, title, "el título");
  write_words(kOutputUnit, kTitleEcho, title);
  p.title = joined(title);
  p.length_unit = read_unit_name(kLengthUnitPrompt, "la unidad de longitud", dialogue);
  p.force_unit = read_unit_name(kForceUnitPrompt, "la unidad de fuerza", dialogue);

  std::int32_t& nodes = p.nodes;
  std::int32_t& elements = p.elements;
  do {
    if (input_mode == 0) write(kConsoleUnit, v.node_count_prompt);
  } while (!read_values({item(nodes)}, {kNodeCountName}) ||
           !accept_that(nodes >= 1, "el número de nodos es " + std::to_string(nodes) +
                                        " y debe ser 1 o mayor"));
  do {
    if (input_mode == 0) write(kConsoleUnit, kElementCountPrompt);
  } while (!read_values({item(elements)}, {kElementCountName}) ||
           !accept_that(elements >= 0, "el número de elementos es " + std::to_string(elements) +
                                           " y no puede ser negativo"));
  write(kOutputUnit, kCountsEcho, {nodes, elements});

  partition_start(v, nodes, elements);

  // Each start index follows from the counts known when it is needed: the
  // counts are entered as the routines return them.
  std::int32_t& equations = p.equations;
  std::int32_t& sections = p.sections;
  std::int32_t& load_records = p.load_records;
  std::int32_t& load_type = p.load_type;
  PartitionCounts& counts = p.counts;
  counts = {.nodes = nodes, .elements = elements};
  auto starts = [&] { return partition(v, counts); };
  const std::int64_t start1 = p.start1 = starts().equation_numbers;
  const std::int64_t start2 = p.start2 = starts().coordinates;
  NODOS(work->at(start1), work->at(start2), nodes, equations);
  counts.equations = equations;
  const std::int64_t start3 = p.start3 = starts().connectivity;
  CONECT(work->at(start3), elements, nodes);
  const std::int64_t start4 = p.start4 = starts().restraint_codes;
  RESOR1(work->at(start2), work->at(start4), nodes);
  const std::int64_t start5 = p.start5 = starts().element_sections;
  const std::int64_t start6 = p.start6 = starts().section_properties;
  LEEMAT(work->at(start6), work->at(start5), sections, elements);
  check_members(work->at(start3), work->at(start5), elements, sections);
  counts.sections = sections;
  const std::int64_t start7 = p.start7 = starts().loads;

  if (v.has_load_types) {
    do {
      if (input_mode == 0) write(kConsoleUnit, kLoadTypeQuestion);
    } while (!read_values({item(load_type)}, {kLoadTypeName}) || load_type < 1 || load_type > 4);
    switch (load_type) {
      case 1:
        LCAR1(work->at(start7), load_records, nodes);
        break;
      case 2:
        LCAR2(work->at(start7), load_records, nodes, work->at(start4));
        break;
      case 3:
        LCAR3(work->at(start7), load_records, elements);
        break;
      default:
        LCAR4(work->at(start7), load_records, elements);
        break;
    }
  } else {
    LCARN(work->at(start7), load_records, nodes);
  }
  // Member loads, where the program has them, follow the nodal loads.
  counts.load_records = load_records;
  const std::int64_t start_member_loads = p.start_member_loads = starts().member_loads;
  // A table entered anew with fewer rows leaves words of its first entry
  // where the later sub-arrays now start. Assembly adds into the load
  // vector and the band, and a null value of a member-load row keeps what
  // its word held, so all past the tables starts from zero, as it does
  // when each table is typed once.
  if (v.stages != nullptr) clear_to_reach(*work, start_member_loads);
  std::int32_t& member_loads = p.member_loads;
  if (v.stages != nullptr) {
    v.stages->member_loads(work->at(start_member_loads), member_loads, work->at(start2),
                           work->at(start3), nodes, elements);
    if (v.stages->further_blocks != nullptr) {
      v.stages->further_blocks(blocks, work->at(start2), work->at(start3), work->at(start4),
                               work->at(start7), load_records, work->at(start_member_loads),
                               member_loads, nodes, elements);
    }
  }

  // Before assembly writes: no member of zero length, and a band that fits.
  check_member_lengths(work->at(start2), work->at(start3), nodes, elements);
  const Numbering numbering = choose_numbering(work->at(start1), work->at(start3), nodes, elements,
                                               v.ndof(), settings.keep_file_numbering);
  partition_half_band(numbering.half_band);
  if (numbering.renumbered) {
    write(kConsoleUnit, kRenumbered,
          {std::to_string(numbering.half_band), std::to_string(numbering.file_half_band)});
  }
  return p;
}

// The words the whole problem of the data file `name` needs: the file read
// again, quietly, into a work array of its own up to the members' band.
// `so_far` when the file cannot tell (it ends early or holds a fault
// further on, or its tables need more memory than the machine has).
std::int64_t whole_problem_words(const Variant& v, const std::string& name, std::int64_t so_far,
                                 const RunSettings& settings) {
  // Only a disk file can be read again from its start.
  struct stat file;
  if (::stat(name.c_str(), &file) != 0 || !S_ISREG(file.st_mode)) return so_far;
  struct Restore {
    WorkArray* outer;
    ~Restore() {
      partition_measure(false);
      set_run_work_array(outer);
    }
  } restore{run_work_array()};
  QuietConsole quiet;
  std::int64_t size = so_far;
  // Each try that the tables outgrow at least doubles the array.
  for (int attempt = 0; attempt < 32; ++attempt) {
    try {
      WorkArray work(size);
      set_run_work_array(&work);
      partition_measure(true);
      IoSystem system(quiet, {});
      IoScope scope(system);
      open_input(kInputUnit, name);
      io().open_output(kOutputUnit, open_device_output("-", false, [](std::string_view, bool) {}));
      // Its own reader: the blocks it reads are this reading's.
      KeywordBlocks blocks;
      read_problem(v, false, settings, blocks);
      return so_far;  // not reached: the band's check ends the reading
    } catch (const TablesPastMeasure& past) {
      size = std::max(2 * size, past.tables);
    } catch (const Measured& measured) {
      return measured.words;
    } catch (...) {
      return so_far;
    }
  }
  return so_far;
}

// The further cases and combinations of a worked solution, worked out as
// the report reaches them.
class WorkedCases final : public LoadCaseWatcher {
 public:
  WorkedCases(WorkedSolution& solution, std::int32_t sections)
      : solution_(solution), sections_(sections) {}
  void further_case(std::int32_t number, const std::string& title,
                    const ProblemTables& tables) override {
    SolvedStructure loading;
    record_model(tables, sections_, "", "", "", loading);
    work_further_case(tables, loading, number, title, solution_);
  }
  void combination(std::int32_t number, const std::string& title,
                   const std::vector<std::pair<std::int32_t, double>>& terms) override {
    work_combination(number, title, terms, solution_);
  }

 private:
  WorkedSolution& solution_;
  std::int32_t sections_;
};

}  // namespace

bool is_run_note(std::string_view console_block) {
  return console_block.starts_with(kRenumberedNote) || console_block.starts_with(kAsterisksNote);
}

int MAIN(const RunFiles* files, SolvedStructure* record, const RunSettings& settings) {
  Routine routine("MAIN");
  const Variant& v = variant();

  std::string input_name;
  std::string output_name;
  if (files == nullptr) {
    IMPRIM();
    input_name = ask_input_name();
    output_name = ask_output_name();
  } else {
    input_mode = 1;
    input_name = files->data;
    output_name = files->results;
  }

  open_scratch(kScratchUnit);
  open_input(kInputUnit, input_name);
  if (files != nullptr && output_name.empty()) {
    io().open_output(kOutputUnit, open_device_output("-", false, files->report));
  } else {
    open_output(kOutputUnit, output_name);
  }
  io().output(kOutputUnit).widen_fields = settings.wide_fields;
  write(kOutputUnit, kNewPage);

  // The room of the index of actions, made before the problem is read.
  action_index().reserve(run_work_array()->size);
  // The keyword blocks that may follow the loads in a data file, read by
  // the sections that own them, case 1's and then the further cases'.
  KeywordBlocks blocks;
  Problem problem;
  try {
    problem = read_problem(v, files == nullptr, settings, blocks);
  } catch (const ProblemTooLarge& refused) {
    // From a file the rest of it tells what the whole problem needs, so
    // that one retry with that number runs.
    if (input_mode != 1) throw;
    const std::int64_t words =
        whole_problem_words(v, io().input(kInputUnit).name(), refused.needed, settings);
    throw ProblemTooLarge(too_large_message(words, run_work_array()->size), words);
  }
  WorkArray* const work = run_work_array();
  // Named as the steps below know them (variables, not bindings: lambdas
  // take them).
  const std::string& title = problem.title;
  const std::string& length_unit = problem.length_unit;
  const std::string& force_unit = problem.force_unit;
  const std::int32_t nodes = problem.nodes, elements = problem.elements,
                     equations = problem.equations, sections = problem.sections,
                     load_records = problem.load_records, load_type = problem.load_type,
                     member_loads = problem.member_loads;
  const std::int64_t start1 = problem.start1, start2 = problem.start2, start3 = problem.start3,
                     start4 = problem.start4, start5 = problem.start5, start6 = problem.start6,
                     start7 = problem.start7, start_member_loads = problem.start_member_loads;
  PartitionCounts counts = problem.counts;
  auto starts = [&] { return partition(v, counts); };

  counts.member_loads = member_loads;
  const std::int64_t start8 = starts().load_vector;
  clear_to_reach(*work, start8);  // now to the band at its widest and the row extents
  const std::int64_t start9 = starts().band;
  // The tables are complete: the check in double precision is formed from
  // them where it is first needed (the single-precision stages only read them).
  const ProblemTables tables{work->at(start1),
                             work->at(start2),
                             work->at(start3),
                             work->at(start5),
                             work->at(start6),
                             work->at(start4),
                             work->at(start7),
                             work->at(start_member_loads),
                             nodes,
                             elements,
                             load_type,
                             load_records,
                             member_loads};
  std::optional<DoubleCheck> check_storage;
  std::int32_t half_band = 0;
  // Each analysis stage is judged by the exceptions of its real arithmetic
  // as soon as it ends; the results are worked out once without being
  // written, so that a failure never leaves half a report.
  run_checked(v.element.stage, [&] {
    RIGEB(work->at(start1), work->at(start2), work->at(start3), work->at(start5), work->at(start6),
          work->at(start7), work->at(start8), work->at(start9), nodes, equations, sections,
          elements, half_band, load_type, load_records, work->at(start_member_loads), member_loads);
  });
  counts.half_band = half_band;
  // Every further load case and combination is read and checked now,
  // before any result is written: a refused record of any case leaves no
  // report of the cases before it. Their tables go past the end of the
  // partition, which leaves case 1's tables, the factors and the row
  // extents as every case's back-substitution needs them; what they echo
  // is written in its place in the report.
  const FurtherLoadSets further = read_load_cases(blocks, tables, half_band, starts().end);
  write(kOutputUnit, v.half_bandwidth_line, {half_band});
  // The worked solution, where asked for: case 1's numbers once it is
  // solved, each further case's while its tables stand, and the text once
  // the report is written.
  WorkedSolutionFile* const steps = files != nullptr ? files->steps : nullptr;
  std::optional<WorkedSolution> worked;
  auto work_first_case = [&] {
    if (steps == nullptr || !worked_solution_refusal(equations).empty()) return;
    SolvedStructure data;
    record_model(tables, sections, title, length_unit, force_unit, data);
    worked.emplace();
    if (!work_solution(tables, data, *worked)) worked.reset();
  };
  auto work_steps = [&](bool mechanism) {
    if (steps == nullptr) return;
    steps->refusal = worked_solution_refusal(equations);
    if (!steps->refusal.empty()) return;
    if (mechanism || !worked) {
      steps->refusal = "la estructura es un mecanismo; no se ha escrito la solución paso a paso";
      return;
    }
    steps->text = worked_solution_text(*worked, wants_latex(steps->path));
  };
  const std::int64_t start10 = starts().row_extents;

  run_checked("RESORT", [&] {
    RESORT(work->at(start4), work->at(start1), work->at(start9), equations, half_band, nodes);
  });
  if (!v.has_load_types || load_type == 1 || load_type == 2) {
    run_checked("CARGAS", [&] {
      CARGAS(work->at(start1), work->at(start7), work->at(start8), equations, nodes, load_records);
    });
  }
  // Formed once, here: its own failure comes before anything that follows.
  auto formed = [&]() -> DoubleCheck& {
    if (!check_storage) check_storage.emplace(tables);
    DoubleCheck& check = *check_storage;
    if (record != nullptr && check.mechanism()) {
      record->mechanism = true;
      record->mechanism_mode = check.mechanism_mode();
    }
    return check;
  };
  ReportValues values;
  try {
    if (record != nullptr) {
      record_model(tables, sections, title, length_unit, force_unit, *record);
    }
    run_checked("TRIA", [&] { TRIA(equations, half_band, work->at(start9), work->at(start10)); });
    run_checked("BACKS", [&] {
      BACKS(equations, half_band, work->at(start9), work->at(start10), work->at(start8));
    });
    run_checked("ESF", [&] {
      values = single_results(work->at(start1), work->at(start2), work->at(start8), nodes, elements,
                              work->at(start4), work->at(start7), load_type, load_records);
      if (!all_finite(values)) raise_indefinite();
    });
  } catch (const IoError&) {
    // A mechanism's numbers may pass every bound; its warning says why, in
    // place of results that could not mean anything.
    DoubleCheck& check = formed();
    if (!check.mechanism()) throw;
    const int status = check.warn_if_mechanism();
    close_and_note_asterisks();
    work_steps(true);
    return status;
  } catch (...) {
    formed();
    throw;
  }
  DoubleCheck& check = formed();
  // With further cases the console says once which were in double precision.
  const bool in_double = check.choose_results(values, further.empty());
  // The residual of the solution itself, before what the report shows of
  // settled supports.
  const double residual = record != nullptr ? check.relative_residual(values) : 0.0;
  if (v.stages != nullptr && v.stages->shown_displacements != nullptr) {
    v.stages->shown_displacements(values.displacements.all(), values.displacements.width(),
                                  tables.coord, nodes, tables.member_loads, member_loads);
  }
  if (record != nullptr) {
    record_results(values, *record);
    record->double_precision = in_double;
    record->relative_residual = residual;
  }
  // A frame's largest moments, from the record of the solved structure.
  if (v.results.largest_moment_line != nullptr) {
    SolvedStructure own;
    SolvedStructure& solved = record != nullptr ? *record : own;
    if (record == nullptr) {
      record_model(tables, sections, title, length_unit, force_unit, own);
      record_results(values, own);
    }
    solved.largest_moments = largest_moments(solved);
    values.largest_moments = solved.largest_moments;
  }
  write_result_tables(values);
  // Further load cases are solved only now, once the band is factored.
  if (!check.mechanism()) work_first_case();
  std::optional<WorkedCases> worked_cases;
  if (worked) worked_cases.emplace(*worked, sections);
  const SolvedTables solved{tables,
                            sections,
                            equations,
                            half_band,
                            work->at(start8),
                            work->at(start9),
                            work->at(start10),
                            starts().end,
                            worked_cases ? &*worked_cases : nullptr};
  if (const std::optional<int> ended =
          report_load_cases(further, solved, check, values, in_double, record)) {
    close_and_note_asterisks();
    work_steps(true);
    return *ended;
  }
  write_closing_lines();
  const int status = check.warn_if_mechanism();
  close_and_note_asterisks();
  work_steps(check.mechanism());
  return status;
}

}  // namespace truss

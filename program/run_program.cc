// The frame of a run: channels, the driver, the closing message.
#include "program/run_program.h"

#include <array>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "channels/data_error.h"
#include "channels/io_system.h"
#include "draw/drawing.h"
#include "model/work_array.h"
#include "model/work_words.h"
#include "outputs/data_file.h"
#include "outputs/data_output.h"
#include "outputs/frame_csv.h"
#include "outputs/load_set_choice.h"
#include "outputs/solved_structure_from_tables.h"
#include "platform/io_error.h"
#include "program/command_line.h"
#include "program/driver.h"
#include "program/output_files.h"
#include "program/usage.h"

namespace truss {
namespace {

// The console of a run without the dialogue: there is no keyboard, and what
// the program shows on the screen (warnings, notes) goes to standard error
// and is kept for the record.
class BatchConsole final : public Console {
 public:
  explicit BatchConsole(Console& outer) : outer_(outer) {}

  bool read_line(std::string&) override { return false; }
  void write(std::string_view bytes) override {
    text_.append(bytes);
    outer_.write_error(bytes);
  }
  void write_error(std::string_view bytes) override { outer_.write_error(bytes); }
  void flush() override {}
  bool screen_is_terminal() const override { return false; }
  bool echoes_typing() const override { return false; }

  const std::string& text() const { return text_; }

 private:
  Console& outer_;
  std::string text_;
};

// A refusal before the run: the program's name and `why` on standard error,
// status 1.
int refuse(const Variant& v, Console& console, const std::string& why) {
  console.write_error(std::string(v.program) + ": " + why + "\n");
  return 1;
}

// The report of a failure of standard output outside any statement, which
// would name its channel: standard output is `output` there.
std::string report_of(IoError error, const char* output) {
  if (!error.file) error.file = output;
  return error.report();
}

// Writes out what the screen holds, after the statements.
template <typename Writes>
void on_standard_output(const char* output, Writes writes) {
  try {
    writes();
  } catch (IoError& error) {
    if (!error.file) error.file = output;
    throw;
  }
}

// Runs `body`; an error report ends the run with status 1. Standard output
// is `output` in reports, and may fail in turn as the screen's last line is
// ended: both reports are then shown.
template <typename Body>
int guarded(IoSystem& system, Console& console, const char* output, Body body) {
  std::string report;
  try {
    return body();
  } catch (const IoError& error) {
    report = error.report();
  } catch (const DataError& error) {
    report = error.what();
  }
  try {
    system.screen().finish_line();
  } catch (const IoError& error) {
    report += report_of(error, output);
  }
  console.write_error(report);
  try {
    console.flush();
  } catch (const IoError&) {
    // Already shown: the report says the run failed.
  }
  return 1;
}

// The drawing of the record, or the run's error report naming the file.
void write_drawing_file(const SolvedStructure& record, const std::string& path) {
  const std::string failure = draw::write_drawing(record, path);
  if (failure.empty()) return;
  IoError error(IoErrorKind::kOperation, failure);
  error.file = path;
  throw error;
}

// The outputs made from the record after the run, each by its option, in
// this order; the drawing last.
struct AfterRun {
  const char* option;
  void (*write)(const SolvedStructure& record, const std::string& value);
};
const std::array<AfterRun, 2> kAfterRun = {{
    {"--json", write_json_file},
    {"--csv", write_csv_files},
}};
constexpr const char* kDrawingOption = "--dibujo";
// What the drawing shows: a load case or a combination.
constexpr const char* kCaseOption = "--caso";
constexpr const char* kStepsOption = "--pasos";

bool record_wanted(const CommandLine& line) {
  for (const AfterRun& after : kAfterRun) {
    if (line.has(after.option)) return true;
  }
  return line.has(kDrawingOption);
}

bool writes_files(std::string_view option) {
  for (const AfterRun& after : kAfterRun) {
    if (option == after.option) return true;
  }
  return option == kDrawingOption || option == kStepsOption;
}

// The files an after-the-run output writes for `option` given `value`; a
// frame's CSV tables also those that its blocks may add.
std::vector<std::string> output_paths(const Variant& v, const std::string& option,
                                      const std::string& value) {
  if (option == "--csv") {
    const std::array<std::string, 3> paths = csv_paths(value);
    std::vector<std::string> all(paths.begin(), paths.end());
    if (v.components.any_rotation()) {
      for (const std::string& suffix : csv_frame_suffixes()) all.push_back(value + suffix);
    }
    return all;
  }
  return {value};
}

// Why the file words of a run without the dialogue are refused, or "".
std::string file_words_refusal(const Variant& v, const CommandLine& line) {
  const std::vector<std::string>& words = line.words;
  if (words.empty()) return "falta el archivo de datos";
  if (words.size() > 2) return "sobra \"" + words[2] + "\": se dan DATOS y RESULTADOS";
  for (const std::string& word : words) {
    if (word.find_first_not_of(" \t") == std::string::npos) return "un nombre de archivo en blanco";
  }
  if (const std::string* drawing = line.value(kDrawingOption)) {
    if (const std::string why = draw::path_refusal(*drawing); !why.empty()) return why;
  } else if (line.has(kCaseOption)) {
    return "--caso elige lo que dibuja --dibujo, y falta --dibujo";
  }
  // The data being read are never written over by an output, nor one
  // output by another.
  std::vector<OutputFile> outputs;
  if (words.size() == 2 && words[1] != "-") outputs.push_back({"RESULTADOS", words[1]});
  for (const auto& [option, value] : line.given) {
    if (!writes_files(option->name)) continue;
    for (const std::string& path : output_paths(v, option->name, value)) {
      if (same_file(path, words[0])) {
        return "\"" + path + "\" es el archivo de datos; no se ha tocado";
      }
      outputs.push_back({option->name, path});
    }
  }
  return shared_output_refusal(outputs);
}

// The options that set how a run works; either kind of run takes them.
bool is_setting(std::string_view option) {
  return option == "--palabras" || option == "--sin-renumerar" || option == "--campos-amplios";
}

RunSettings settings_of(const CommandLine& line) {
  return {.keep_file_numbering = line.has("--sin-renumerar"),
          .wide_fields = line.has("--campos-amplios")};
}

int run_batch(const Variant& v, Console& console, const CommandLine& line) {
  const RunSettings settings = settings_of(line);
  const std::string refusal = file_words_refusal(v, line);
  if (!refusal.empty()) return refuse(v, console, refusal);
  RunFiles files{.data = line.words[0],
                 .results = line.words.size() == 2 && line.words[1] != "-" ? line.words[1] : "",
                 .report = [&console](std::string_view bytes, bool) { console.write(bytes); }};
  BatchConsole batch(console);
  VariantScope variant_scope(v);
  IoSystem system(batch, {});
  IoScope io_scope(system);
  const bool wanted = record_wanted(line);
  SolvedStructure record;
  WorkedSolutionFile steps;
  if (const std::string* path = line.value(kStepsOption)) {
    steps.path = *path;
    files.steps = &steps;
  }
  return guarded(system, console, "-", [&] {
    int status = MAIN(&files, wanted ? &record : nullptr, settings);
    // A report lost on standard output ends the run before the other outputs.
    on_standard_output("-", [&] {
      system.screen().finish_line();
      console.flush();
    });
    if (wanted) {
      record.warnings = console_warnings(batch.text());
      std::erase_if(record.warnings, [](const std::string& w) { return is_run_note(w); });
      for (const AfterRun& after : kAfterRun) {
        if (const std::string* value = line.value(after.option)) after.write(record, *value);
      }
      if (const std::string* picture = line.value(kDrawingOption)) {
        SolvedStructure shown;
        const std::string* which = line.value(kCaseOption);
        const std::string why = which != nullptr ? choose_load_set(record, *which, shown) : "";
        if (why.empty()) {
          write_drawing_file(which != nullptr ? shown : record, *picture);
        } else {
          status = refuse(v, console, why);  // the report and the other files are written
        }
      }
    }
    if (files.steps != nullptr) {
      // A refusal leaves the run's other outputs written; a mechanism keeps its status.
      if (!steps.refusal.empty()) {
        console.write_error(std::string(v.program) + ": " + steps.refusal + "\n");
        if (status == 0) status = 1;
      } else {
        write_data_file(steps.path, steps.text);
      }
    }
    on_standard_output("-", [&] { console.flush(); });
    return status;
  });
}

}  // namespace

int run_program(const Variant& v, Console& console, const std::vector<std::string>& arguments) {
  const CommandLine line = parse_command_line(program_options(), arguments);
  if (!line.refusal.empty()) return refuse(v, console, line.refusal);
  if (line.has("--help") || line.has("--version")) {
    try {
      console.write(line.has("--help") ? usage_text(v) : version_line(v));
      console.flush();
    } catch (const IoError& error) {
      console.write_error(report_of(error, "-"));
      return 1;
    }
    return 0;
  }
  std::int64_t words = 0;
  const std::string refusal = choose_work_words(
      line.value("--palabras"), std::getenv(kWordsVariable), most_work_words(), words);
  if (!refusal.empty()) return refuse(v, console, refusal);
  // Made once, before any file is opened, so a memory that is not there
  // refuses the run without touching the user's files.
  std::unique_ptr<WorkArray> work;
  try {
    work = std::make_unique<WorkArray>(words);
  } catch (const std::bad_alloc&) {
    return refuse(
        v, console,
        "no hay memoria para un arreglo de trabajo de " + std::to_string(words) + " palabras");
  }
  struct RunWorkArray {
    explicit RunWorkArray(WorkArray* w) { set_run_work_array(w); }
    ~RunWorkArray() { set_run_work_array(nullptr); }
  } run_work(work.get());
  // The settings go with either kind of run; every other option asks for a
  // run without the dialogue.
  for (const auto& [option, value] : line.given) {
    if (!is_setting(option->name)) return run_batch(v, console, line);
  }
  VariantScope variant_scope(v);
  IoSystem system(console, line.words);
  IoScope io_scope(system);
  return guarded(system, console, "USER", [&] {
    const int status = MAIN(nullptr, nullptr, settings_of(line));
    on_standard_output("USER", [&] {
      system.screen().finish_line();
      console.write("Stop - Program terminated.\n");
      console.flush();
    });
    return status;
  });
}

}  // namespace truss

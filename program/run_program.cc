// The frame of a run: channels, the driver, the closing message.
#include "program/run_program.h"

#include <sys/stat.h>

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
#include "outputs/data_output.h"
#include "outputs/load_set_choice.h"
#include "outputs/solved_structure_from_tables.h"
#include "platform/io_error.h"
#include "program/command_line.h"
#include "program/driver.h"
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

// Runs `body`; an error report ends the run with status 1.
template <typename Body>
int guarded(IoSystem& system, Console& console, Body body) {
  try {
    return body();
  } catch (const IoError& error) {
    system.screen().finish_line();
    console.write_error(error.report());
  } catch (const DataError& error) {
    system.screen().finish_line();
    console.write_error(error.what());
  }
  console.flush();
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

bool record_wanted(const CommandLine& line) {
  for (const AfterRun& after : kAfterRun) {
    if (line.has(after.option)) return true;
  }
  return line.has(kDrawingOption);
}

// The files an after-the-run output writes for `option` given `value`.
std::vector<std::string> output_paths(const std::string& option, const std::string& value) {
  if (option == kCaseOption) return {};
  if (option == "--csv") {
    const std::array<std::string, 3> paths = csv_paths(value);
    return {paths.begin(), paths.end()};
  }
  return {value};
}

bool same_file(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

// Why the file words of a run without the dialogue are refused, or "".
std::string file_words_refusal(const CommandLine& line) {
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
  // The data being read are never written over by an output.
  for (const auto& [option, value] : line.given) {
    if (option->value == nullptr) continue;
    for (const std::string& path : output_paths(option->name, value)) {
      if (same_file(path, words[0])) {
        return "\"" + path + "\" es el archivo de datos; no se ha tocado";
      }
    }
  }
  return "";
}

int run_batch(const Variant& v, Console& console, const CommandLine& line) {
  const std::string refusal = file_words_refusal(line);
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
  return guarded(system, console, [&] {
    int status = MAIN(&files, wanted ? &record : nullptr);
    system.screen().finish_line();
    if (wanted) {
      record.warnings = console_warnings(batch.text());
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
    console.flush();
    return status;
  });
}

}  // namespace

int run_program(const Variant& v, Console& console, const std::vector<std::string>& arguments) {
  const CommandLine line = parse_command_line(program_options(), arguments);
  if (!line.refusal.empty()) return refuse(v, console, line.refusal);
  if (line.has("--help") || line.has("--version")) {
    console.write(line.has("--help") ? usage_text(v) : version_line(v));
    console.flush();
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
  // The size of the work array is a setting of either kind of run; every
  // other option asks for a run without the dialogue.
  for (const auto& [option, value] : line.given) {
    if (std::string_view(option->name) != "--palabras") return run_batch(v, console, line);
  }
  VariantScope variant_scope(v);
  IoSystem system(console, line.words);
  IoScope io_scope(system);
  return guarded(system, console, [&] {
    const int status = MAIN();
    system.screen().finish_line();
    console.write("Stop - Program terminated.\n");
    console.flush();
    return status;
  });
}

}  // namespace truss

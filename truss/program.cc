// The frame of a run: channels, the driver, the closing message.
#include "truss/program.h"

#include <cstdlib>
#include <memory>
#include <new>

#include "truss/command_line.h"
#include "truss/data_error.h"
#include "truss/driver.h"
#include "truss/io_error.h"
#include "truss/io_system.h"
#include "truss/usage.h"
#include "truss/work_array.h"
#include "truss/work_words.h"

namespace truss {

// Takes one run from its arguments to its exit status. Refusals and the help or version text
// return before the work array is made; after that the array, the variant and the channels are put
// in place for MAIN, which takes no arguments. Its status is returned unchanged after the stop
// message, while an IoError or DataError is reported and gives 1.
int run_program(const Variant& v, Console& console, const std::vector<std::string>& arguments) {
  const CommandLine line = parse_command_line(program_options(), arguments);
  if (!line.refusal.empty()) {
    console.write_error(std::string(v.program) + ": " + line.refusal + "\n");
    return 1;
  }
  if (line.has("--help") || line.has("--version")) {
    // Help wins when both options are given.
    console.write(line.has("--help") ? usage_text(v) : version_line(v));
    console.flush();
    return 0;
  }
  std::int64_t words = 0;
  // An empty refusal means the size was accepted, and words then holds it.
  const std::string refusal = choose_work_words(
      line.value("--palabras"), std::getenv(kWordsVariable), most_work_words(), words);
  if (!refusal.empty()) {
    console.write_error(std::string(v.program) + ": " + refusal + "\n");
    return 1;
  }
  // Made once, before any file is opened, so a memory that is not there
  // refuses the run without touching the user's files.
  std::unique_ptr<WorkArray> work;
  try {
    work = std::make_unique<WorkArray>(words);
  } catch (const std::bad_alloc&) {
    console.write_error(std::string(v.program) + ": no hay memoria para un arreglo de trabajo de " +
                        std::to_string(words) + " palabras\n");
    return 1;
  }
  // Declared after the array's owner, so it is destroyed first: the run's pointer is cleared
  // before the array is freed, on an exception as well.
  struct RunWorkArray {
    explicit RunWorkArray(WorkArray* w) { set_run_work_array(w); }
    ~RunWorkArray() { set_run_work_array(nullptr); }
  } run_work(work.get());
  VariantScope variant_scope(v);
  IoSystem system(console, line.words);
  IoScope io_scope(system);
  try {
    const int status = MAIN();
    // Ends a line still open on the screen so that the closing message starts on its own.
    system.screen().finish_line();
    console.write("Stop - Program terminated.\n");
    console.flush();
    return status;
  } catch (const IoError& error) {
    system.screen().finish_line();
    console.write_error(error.report());
  } catch (const DataError& error) {
    system.screen().finish_line();
    console.write_error(error.what());
  }
  return 1;
}

}  // namespace truss

// The frame of a run: channels, the driver, the closing message.
#include "truss/program.h"

#include "truss/command_line.h"
#include "truss/data_error.h"
#include "truss/driver.h"
#include "truss/io_error.h"
#include "truss/io_system.h"
#include "truss/usage.h"

namespace truss {

int run_program(const Variant& v, Console& console, const std::vector<std::string>& arguments) {
  const CommandLine line = parse_command_line(program_options(), arguments);
  if (!line.refusal.empty()) {
    console.write_error(std::string(v.program) + ": " + line.refusal + "\n");
    return 1;
  }
  if (line.has("--help") || line.has("--version")) {
    console.write(line.has("--help") ? usage_text(v) : version_line(v));
    console.flush();
    return 0;
  }
  VariantScope variant_scope(v);
  IoSystem system(console, line.words);
  IoScope io_scope(system);
  try {
    const int status = MAIN();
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

// The driver of the analysis programs: dialogue, channels, partition and
// the order of the sections (the channel numbers are in channel_numbers.h).
#ifndef PROGRAM_DRIVER_H_
#define PROGRAM_DRIVER_H_

#include <string>
#include <string_view>

#include "channels/output_channels.h"
#include "outputs/solved_structure.h"

namespace truss {

// A worked solution asked for (--pasos): its file's name in; out, its text
// once the results are chosen, or why it is not written.
struct WorkedSolutionFile {
  std::string path;
  std::string text;
  std::string refusal;
};

// The files of a run without the dialogue: no credits, no menus.
struct RunFiles {
  std::string data;
  // The result file's name, taken as a typed one; empty: the report goes to
  // `report` as to a line device, without form feeds.
  std::string results;
  DeviceDelivery report;
  WorkedSolutionFile* steps = nullptr;  // null: none asked for
};

// The settings of a run that change how it works, not what it reads.
struct RunSettings {
  // Number the equations in the user's order of the nodes even where
  // another order gives a narrower band.
  bool keep_file_numbering = false;
  // Numbers too wide for the report's fields written in the width they
  // need, rather than as asterisks.
  bool wide_fields = false;
};

// Whether a block of the console's text is one of the driver's notes on how
// the run went (the renumbering, the fields of asterisks) rather than a
// warning on the structure or its results; the record's warnings leave
// them out, so that its outputs do not change with the run's settings.
bool is_run_note(std::string_view console_block);

// Returns the exit status of a run that ends normally: 0, or 2 for a
// mechanism (see double_check.h). `files` null: the dialogue asks for them.
// `record`, when given, is filled with the structure and the results the
// report printed (all but the warnings, which are the console's).
int MAIN(const RunFiles* files = nullptr, SolvedStructure* record = nullptr,
         const RunSettings& settings = {});

}  // namespace truss

#endif  // PROGRAM_DRIVER_H_

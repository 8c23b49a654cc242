// The files a run without the dialogue writes, and the refusal of a run
// that names one file for two of them (one would be lost to the other).
#ifndef PROGRAM_OUTPUT_FILES_H_
#define PROGRAM_OUTPUT_FILES_H_

#include <string>
#include <vector>

namespace truss {

// One file a run writes, and what it holds ("RESULTADOS", "--json").
struct OutputFile {
  std::string what;
  std::string path;
};

// Whether `a` and `b` exist and are one file (a link, another name).
bool same_file(const std::string& a, const std::string& b);

// Why `files` cannot all be written, or "": two of them are one file, by
// their names (with the folders of their paths resolved) or, where both
// exist, as the same file under two names.
std::string shared_output_refusal(const std::vector<OutputFile>& files);

}  // namespace truss

#endif  // PROGRAM_OUTPUT_FILES_H_

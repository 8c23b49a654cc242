// Fuzz target: a whole file-mode run of one analysis program, in process.
//
// The input is the data file. The run types "a", the data file's name, "a"
// and a result file's name, both in a temporary folder made at start. An input
// that starts with byte 1 is typed at the keyboard instead (after "t", and
// "a" with the result file's name), so that the dialogues and their change
// questions are fuzzed too. Built once per program: TRUSS_FUZZ_SPACE picks
// the space truss, TRUSS_FUZZ_FRAME the plane frame. A report or console
// that shows a number as NaN or an infinity is a finding, like a crash.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "check/double_check.h"
#include "deriz/frame_variant.h"
#include "model/variant.h"
#include "plantr/plane_variant.h"
#include "program/run_program.h"
#include "spactr/space_variant.h"
#include "testing/string_console.h"

namespace {

std::filesystem::path g_folder;
std::string g_data;    // the data file's path
std::string g_result;  // the result file's path

void remove_folder() {
  std::error_code ignored;
  std::filesystem::remove_all(g_folder, ignored);
}

const truss::Variant& program_variant() {
#if TRUSS_FUZZ_SPACE
  return truss::space_variant();
#elif TRUSS_FUZZ_FRAME
  return frame::frame_variant();
#else
  return truss::plane_variant();
#endif
}

std::string file_bytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Whether `text` shows a number as NaN or an infinity, in any spelling of
// the number editor ("NaN", "Inf", "Infinity", signed or not).
bool shows_non_finite(std::string_view text) {
  return text.find("NaN") != std::string_view::npos || text.find("Inf") != std::string_view::npos;
}

// Whether a record of a result file that is the program's own text meets
// `test`: the title line, the line of the unit names and the headings of
// further load cases and combinations, which end in their titles, are the
// user's and may hold any words.
template <typename Test>
bool own_record_where(const std::string& report, Test test) {
  std::size_t start = 0;
  for (int line = 0; start < report.size(); ++line) {
    std::size_t end = report.find("\r\n", start);
    if (end == std::string::npos) end = report.size();
    const std::string_view record(report.data() + start, end - start);
    auto opens = [record](std::string_view heading) { return record.find(heading) < 8; };
    const bool users_text = line == 1 ||
                            record.find("Las unidades de ") != std::string_view::npos ||
                            opens("CASO DE CARGA") || opens("COMBINACIÓN");
    if (!users_text && test(record)) return true;
    start = end + 2;
  }
  return false;
}

bool report_shows_non_finite(const std::string& report) {
  return own_record_where(report, shows_non_finite);
}

// Whether the result file holds the warning of a mechanism.
bool report_warns_of_mechanism(const std::string& report) {
  return own_record_where(report, [](std::string_view record) {
    return record.find("AVISO: la estructura es inestable") != std::string_view::npos;
  });
}

// The console without what its messages quote of the typed input: on each
// line, all from its first double quote to its last (a refused value may
// hold quotes of its own, and the decimal-comma notice quotes twice). The
// rest is the program's own.
std::string without_quoted(std::string_view screen) {
  std::string unquoted;
  while (!screen.empty()) {
    const std::size_t end = std::min(screen.find('\n'), screen.size());
    std::string_view line = screen.substr(0, end);
    const std::size_t first = line.find('"');
    const std::size_t last = line.rfind('"');
    if (first != std::string_view::npos && last > first) {
      unquoted.append(line.substr(0, first));
      unquoted.append(line.substr(last + 1));
    } else {
      unquoted.append(line);
    }
    if (end < screen.size()) unquoted += '\n';
    screen.remove_prefix(std::min(end + 1, screen.size()));
  }
  return unquoted;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char pattern[] = "/tmp/tfXXXXXX";
  if (::mkdtemp(pattern) == nullptr) std::abort();
  g_folder = pattern;
  g_data = (g_folder / "d").string();
  g_result = (g_folder / "r").string();
  std::atexit(remove_folder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out(g_data, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) std::abort();
  }
  std::remove(g_result.c_str());

  const bool typed = !bytes.empty() && bytes[0] == '\x01';
  truss::StringConsole console(typed ? "t\na\n" + g_result + "\n" + bytes.substr(1)
                                     : "a\n" + g_data + "\na\n" + g_result + "\n");
  const int status = truss::run_program(program_variant(), console, {});

  // A run ends either with the stop message (status 0, or 2 for a
  // mechanism, whose report says so) or with a report and status 1, and
  // then without any result file; the data file is only ever read.
  const std::string shown = without_quoted(console.screen());
  const bool stopped = shown.find("Stop - Program terminated.") != std::string::npos;
  if (status == 0 || status == truss::kMechanismStatus) {
    if (!stopped || !console.errors().empty()) std::abort();
    const std::string result = file_bytes(g_result);
    if (result.rfind("1\r\n", 0) != 0) std::abort();
    if (report_warns_of_mechanism(result) != (status == truss::kMechanismStatus)) std::abort();
  } else {
    if (stopped || console.errors().rfind("? ", 0) != 0) std::abort();
    if (std::filesystem::exists(g_result)) std::abort();
  }
  if (file_bytes(g_data) != bytes) std::abort();
  // A number that failed never reaches the report or the console.
  if (report_shows_non_finite(file_bytes(g_result)) || shows_non_finite(shown)) {
    std::abort();
  }
  return 0;
}

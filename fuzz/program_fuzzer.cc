// Fuzz target: a whole file-mode run of one analysis program, in process.
//
// The input is the data file. The run types "a", the data file's name, "a"
// and a result file's name, all in a temporary working folder made at
// start. An input that starts with byte 1 is typed at the keyboard instead
// (after "t", and "a" with the result file's name), so the dialogues and
// their change questions are fuzzed too. Built once per program:
// TRUSS_FUZZ_SPACE picks the space truss.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "truss/program.h"
#include "truss/string_console.h"
#include "truss/variant.h"

namespace {

std::filesystem::path g_folder;

void remove_folder() {
  std::error_code ignored;
  std::filesystem::remove_all(g_folder, ignored);
}

const truss::Variant& program_variant() {
#if TRUSS_FUZZ_SPACE
  return truss::space_variant();
#else
  return truss::plane_variant();
#endif
}

std::string file_bytes(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string pattern = (std::filesystem::temp_directory_path() / "truss_fuzz_XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  g_folder = pattern;
  std::filesystem::current_path(g_folder);
  std::atexit(remove_folder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out("d", std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) std::abort();
  }
  std::remove("r");

  const bool typed = !bytes.empty() && bytes[0] == '\x01';
  truss::StringConsole console(typed ? "t\na\nr\n" + bytes.substr(1) : "a\nd\na\nr\n");
  const int status = truss::run_program(program_variant(), console, {});

  // A run ends either with the stop message or with a report and a
  // non-zero status; the data file is only ever read.
  const bool stopped = console.screen().find("Stop - Program terminated.") != std::string::npos;
  if (status == 0) {
    if (!stopped || !console.errors().empty()) std::abort();
    if (file_bytes("r").rfind("1\r\n", 0) != 0) std::abort();
  } else {
    if (stopped || console.errors().rfind("? ", 0) != 0) std::abort();
  }
  if (file_bytes("d") != bytes) std::abort();
  return 0;
}

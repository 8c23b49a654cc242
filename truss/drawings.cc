// Handing a run to the program's drawing build.
#include "truss/drawings.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

namespace truss {
namespace {

// The path of `program`'s drawing build, from the path of the running
// program.
std::string drawing_build_path(const std::string& running, const char* program) {
  const std::filesystem::path folder = std::filesystem::path(running).parent_path();
  return (folder / KOVA_DRAWING_BUILD_FOLDER / program).lexically_normal().string();
}

}  // namespace

std::string hand_to_drawing_build(const char* program, const std::vector<std::string>& arguments) {
  // The program as the system started it, not as a caller named it: the
  // drawing build is the one installed beside it.
  std::string running(4096, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", running.data(), running.size());
  if (n <= 0 || static_cast<std::size_t>(n) >= running.size()) {
    return "no se sabe dónde está el programa, y con él la versión que hace los dibujos";
  }
  running.resize(static_cast<std::size_t>(n));
  const std::string path = drawing_build_path(running, program);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  ::execv(path.c_str(), argv.data());
  const int error = errno;
  const std::string what = ", la versión del programa que hace los dibujos";
  if (error == ENOENT) return "falta " + path + what + "; instálela con él";
  if (error == EACCES) return "no hay permiso para ejecutar " + path + what;
  return "no se pudo iniciar " + path + what + " (error " + std::to_string(error) + " del sistema)";
}

}  // namespace truss

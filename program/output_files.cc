// One file named for two outputs.
#include "program/output_files.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace truss {
namespace {

// The path as the system would reach it: the parts that exist resolved
// through their links, the rest made plain ("./a/../r.res" is "r.res").
std::filesystem::path reached(const std::string& path) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) return std::filesystem::path(path).lexically_normal();
  std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, error);
  return error ? absolute.lexically_normal() : resolved;
}

}  // namespace

bool same_file(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

std::string shared_output_refusal(const std::vector<OutputFile>& files) {
  for (std::size_t i = 0; i < files.size(); ++i) {
    for (std::size_t j = i + 1; j < files.size(); ++j) {
      const OutputFile& a = files[i];
      const OutputFile& b = files[j];
      if (reached(a.path) == reached(b.path) || same_file(a.path, b.path)) {
        const std::string outputs = " para dos salidas (" + a.what + " y " + b.what +
                                    "): una borraría la otra; no se ha escrito nada";
        if (a.path == b.path) return "\"" + a.path + "\" se da" + outputs;
        return "\"" + a.path + "\" y \"" + b.path + "\" son un mismo archivo" + outputs;
      }
    }
  }
  return "";
}

}  // namespace truss

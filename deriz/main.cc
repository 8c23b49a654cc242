// DERIZ: plane frames by the direct stiffness method.
#include <string>
#include <vector>

#include "channels/console.h"
#include "deriz/frame_variant.h"
#include "model/variant.h"
#include "program/run_program.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  return truss::run_program(frame::frame_variant(), truss::system_console(), arguments);
}

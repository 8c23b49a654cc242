// SPACTR: space trusses by the direct stiffness method.
#include <string>
#include <vector>

#include "channels/console.h"
#include "model/variant.h"
#include "program/run_program.h"
#include "spactr/space_variant.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  return truss::run_program(truss::space_variant(), truss::system_console(), arguments);
}

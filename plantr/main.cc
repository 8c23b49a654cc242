// PLANTR: plane trusses by the direct stiffness method.
#include <string>
#include <vector>

#include "channels/console.h"
#include "model/variant.h"
#include "plantr/plane_variant.h"
#include "program/run_program.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  return truss::run_program(truss::plane_variant(), truss::system_console(), arguments);
}

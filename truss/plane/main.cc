// PLANTR: plane trusses by the direct stiffness method.
#include <string>
#include <vector>

#include "truss/console.h"
#include "truss/plane/plane_variant.h"
#include "truss/program.h"
#include "truss/program_drawings.h"
#include "truss/variant.h"

// Runs the plane truss program on the system console, passing on the arguments after the program
// name; run_program's result becomes the exit status.
int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  return truss::run_program(truss::plane_variant(), truss::system_console(), arguments,
                            truss::program_drawings());
}

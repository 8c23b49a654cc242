// DERIZ: plane frames by the direct stiffness method.
#include <string>
#include <vector>

#include "frame/frame_variant.h"
#include "truss/console.h"
#include "truss/program.h"
#include "truss/program_drawings.h"
#include "truss/variant.h"

// Passes the frame variant, the console and the arguments after the program name to the shared
// run, whose result becomes the exit status.
int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  return truss::run_program(frame::frame_variant(), truss::system_console(), arguments,
                            truss::program_drawings());
}

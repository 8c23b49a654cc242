// Writes the pictures of the shipped examples that the README shows:
// draw_example_pictures FOLDER.
#include <iostream>

#include "draw/drawing.h"
#include "draw/example_records.h"

// Writes three example records as PNG files into the folder given as the only argument, which must
// already exist. It stops at the first failure and returns 1; pictures written before that stay in
// the folder.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "Uso: draw_example_pictures CARPETA\n";
    return 1;
  }
  const std::string folder = argv[1];
  for (const auto& [record, name] : {std::pair{draw::plane_truss_example(), "PLANTR.png"},
                                     std::pair{draw::space_truss_example(), "SPACTR.png"},
                                     std::pair{draw::frame_example(), "DERIZ.png"}}) {
    const std::string failure = draw::write_drawing(record, folder + "/" + name);
    if (!failure.empty()) {
      std::cerr << failure << "\n";
      return 1;
    }
  }
  return 0;
}

// Choosing the drawing's format by the file's extension.
#include "draw/drawing.h"

#include <algorithm>
#include <cctype>

#include "draw/cairo_render.h"
#include "draw/structure_scene.h"

namespace draw {

std::string write_drawing(const truss::SolvedStructure& structure, const std::string& path) {
  const std::size_t dot = path.find_last_of('.');
  const std::size_t slash = path.find_last_of('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
    return "El dibujo «" + path + "» no tiene extensión: use .svg, .pdf o .png.";
  }
  const std::string extension = path.substr(dot);
  std::string lower = extension;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  Format format;
  if (lower == ".svg") {
    format = Format::kSvg;
  } else if (lower == ".pdf") {
    format = Format::kPdf;
  } else if (lower == ".png") {
    format = Format::kPng;
  } else {
    return "El dibujo «" + path + "» tiene la extensión «" + extension +
           "», que no es un formato conocido: use .svg, .pdf o .png.";
  }
  return render(build_scene(structure), path, format);
}

}  // namespace draw

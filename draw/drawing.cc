// Choosing the drawing's format by the file's extension.
#include "draw/drawing.h"

#include <algorithm>
#include <cctype>

#include "draw/cairo_render.h"
#include "draw/moment_envelope.h"
#include "draw/structure_scene.h"
#include "outputs/load_set_choice.h"

namespace draw {

namespace {

// The record comes from a finished run; one that names a node or member
// that is not there would be drawn out of bounds, so it is refused.
std::string record_fault(const truss::SolvedStructure& s) {
  const auto nodes = static_cast<std::int32_t>(s.nodes.size());
  const auto members = static_cast<std::int32_t>(s.members.size());
  auto node_fault = [&](const std::string& what, std::int32_t node) {
    return node < 1 || node > nodes
               ? what + " nombra el nodo " + std::to_string(node) + ", que no existe"
               : std::string();
  };
  std::string fault;
  for (std::size_t e = 0; e < s.members.size() && fault.empty(); ++e) {
    const std::string what = "el elemento " + std::to_string(e + 1);
    fault = node_fault(what, s.members[e].start);
    if (fault.empty()) fault = node_fault(what, s.members[e].end);
  }
  for (const auto& load : s.nodal_loads) {
    if (fault.empty()) fault = node_fault("una carga", load.node);
  }
  for (const auto& reaction : s.reactions) {
    if (fault.empty()) fault = node_fault("una reacción", reaction.node);
  }
  for (const auto& load : s.member_loads) {
    if (fault.empty() && (load.member < 1 || load.member > members)) {
      fault = "una carga nombra el elemento " + std::to_string(load.member) + ", que no existe";
    }
  }
  return fault;
}

// The format that the extension of `path` names; false with the refusal's
// text in `refusal` when it names none.
bool format_of(const std::string& path, Format& format, std::string& refusal) {
  const std::size_t dot = path.find_last_of('.');
  const std::size_t slash = path.find_last_of('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
    refusal = "El dibujo «" + path + "» no tiene extensión: use .svg, .pdf o .png.";
    return false;
  }
  const std::string extension = path.substr(dot);
  std::string lower = extension;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower == ".svg") {
    format = Format::kSvg;
  } else if (lower == ".pdf") {
    format = Format::kPdf;
  } else if (lower == ".png") {
    format = Format::kPng;
  } else {
    refusal = "El dibujo «" + path + "» tiene la extensión «" + extension +
              "», que no es un formato conocido: use .svg, .pdf o .png.";
    return false;
  }
  return true;
}

}  // namespace

std::string path_refusal(const std::string& path) {
  if (std::string missing = renderer_missing(); !missing.empty()) return missing;
  Format format;
  std::string refusal;
  format_of(path, format, refusal);
  return refusal;
}

std::string write_drawing(const truss::SolvedStructure& structure, const std::string& path) {
  Format format;
  std::string refusal;
  if (!format_of(path, format, refusal)) return refusal;
  if (const std::string fault = record_fault(structure); !fault.empty()) {
    return "No se hizo el dibujo «" + path + "»: " + fault + ".";
  }
  Scene scene = build_scene(structure);
  // A PDF holds every load case and combination after case 1, each drawn
  // as a structure of its own.
  for (const auto* sets : {&structure.cases, &structure.combinations}) {
    for (const truss::SolvedStructure::LoadSet& set : *sets) {
      if (format != Format::kPdf) break;
      Scene more = build_scene(truss::with_load_set(structure, set));
      for (Page& page : more.pages) scene.pages.push_back(std::move(page));
    }
  }
  // And a frame's page of the moment envelope, after them.
  const bool frame = structure.components.count == 3 && structure.dimensions == 2;
  if (format == Format::kPdf && frame && !structure.mechanism &&
      !(structure.cases.empty() && structure.combinations.empty())) {
    scene.pages.push_back(moment_envelope_page(structure));
  }
  return render(scene, path, format);
}

}  // namespace draw

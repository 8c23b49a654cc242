// The frame program's counts, texts and its own stages.
#include "deriz/frame_variant.h"

#include "deriz/frame_stiffness.h"
#include "deriz/member_loads.h"
#include "deriz/member_releases.h"
#include "deriz/settlements.h"
#include "input/load_input.h"
#include "model/variant.h"

namespace frame {

using truss::Stages;
using truss::Variant;
using truss::operator""_fmt;

// Gathers the frame's element, counts, texts and stage functions into the one table that main
// passes to run_program. Both static objects are built on the first call, and every later call
// returns the same reference.
const Variant& frame_variant() {
  // Static because kFrame keeps this object's address, which has to stay valid after the function
  // returns.
  static const Stages kStages{
      .member_loads = frame::LCARM,
      .further_blocks = frame::LBLOQ,
      .case_structure_rows = frame::copy_hinge_rows,
      .shown_displacements = frame::show_settlements,
      .case_blocks = frame::LBLOQC,
  };
  // Section columns count from 1 in the order area, inertia, modulus, so modulus is 3 although it
  // is named second here. The member-load row width is the constant LCARM reads with, and the two
  // must agree or rows would be stepped through wrongly.
  static const Variant kFrame{
      .program = "DERIZ",
      .purpose =
          "analiza marcos planos (dos desplazamientos y un giro por nodo) bajo\n"
          "cargas en los nodos y cargas a lo largo de los elementos, por el\n"
          "método de las rigideces. Los apoyos pueden estar inclinados.\n",
      .components = frame::kFrameComponents,
      .coordinates = 2,
      .inclined_supports = true,
      .section_properties = 3,
      .section_columns = {.area = 1, .modulus = 3, .inertia = 2},
      .element = frame::frame_element(),
      .load_row_words = 4,
      .member_load_row_words = frame::kMemberLoadWords,
      .has_load_types = false,
      .restrained_shown_as_zero = true,
      .node_count_prompt = R"f((//,'     Número de nodos     = ',\))f"_fmt,
      .half_bandwidth_line = R"f((///,5X,'MEDIO ANCHO DE BANDA : ',I3))f"_fmt,
      .input = frame_input_texts(),
      .load_texts = {nullptr, &frame_force_texts(), nullptr, nullptr, nullptr},
      .results = frame_result_texts(),
      .stages = &kStages,
  };
  return kFrame;
}

}  // namespace frame

// The space program's counts and texts.
#include "spactr/space_variant.h"

#include "input/load_input.h"
#include "model/variant.h"
#include "spactr/space_element.h"

namespace truss {

// Gathers what sets the space truss apart, its components, element, counts and texts, into the one
// object main() hands to run_program(). The first call builds it by calling the text functions,
// whose own statics are built on demand, so no initialisation order between the source files
// matters.
const Variant& space_variant() {
  // Area and modulus fill columns 1 and 2, so the 0 for inertia names no column.
  static const Variant kSpace{
      .program = "SPACTR",
      .purpose =
          "analiza armaduras en el espacio (tres desplazamientos por nodo)\n"
          "bajo cargas en los nodos, por el método de las rigideces.\n",
      .components = kSpaceComponents,
      .coordinates = 3,
      .inclined_supports = false,
      .section_properties = 2,
      .section_columns = {.area = 1, .modulus = 2, .inertia = 0},
      .element = space_truss_element(),
      .load_row_words = 4,
      .member_load_row_words = 0,
      .has_load_types = false,
      .restrained_shown_as_zero = false,
      .node_count_prompt = R"f((//,'     Número de nodos    = ',\))f"_fmt,
      .half_bandwidth_line = R"f((///,5X,'MEDIO ANCHO DE BANDA : ',I3,/))f"_fmt,
      .input = space_input_texts(),
      .load_texts = {nullptr, &space_force_texts(), nullptr, nullptr, nullptr},
      .results = space_result_texts(),
      .stages = nullptr,
  };
  return kSpace;
}

}  // namespace truss

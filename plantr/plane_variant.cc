// The plane program's counts and texts.
#include "plantr/plane_variant.h"

#include "input/load_input.h"
#include "model/variant.h"
#include "plantr/plane_element.h"

namespace truss {

// Gathers everything that sets the plane truss program apart into one table, built on the first
// call and handed to run_program by main. Building it also builds the four load tables. They are
// indexed by load type, which starts at 1, so slot 0 stays null. Area and modulus are columns 1
// and 2, matching the section words 0 and 1 that held_at_length multiplies.
const Variant& plane_variant() {
  static const Variant kPlane{
      .program = "PLANTR",
      .purpose =
          "analiza armaduras planas (dos desplazamientos por nodo) por el\n"
          "método de las rigideces, con una acción por corrida: cargas en los\n"
          "nodos, desplazamientos forzados, cambios de temperatura o elementos\n"
          "de longitud incorrecta. Los apoyos pueden estar inclinados.\n",
      .components = kPlaneComponents,
      .coordinates = 2,
      .inclined_supports = true,
      .section_properties = 2,
      .section_columns = {.area = 1, .modulus = 2, .inertia = 0},
      .element = plane_truss_element(),
      .load_row_words = 3,
      .member_load_row_words = 0,
      .has_load_types = true,
      .restrained_shown_as_zero = false,
      .node_count_prompt = R"f((//,'     Número de nodos     = ',\))f"_fmt,
      .half_bandwidth_line = R"f((///,5X,'MEDIO ANCHO DE BANDA : ',I3))f"_fmt,
      .input = plane_input_texts(),
      .load_texts = {nullptr, &nodal_force_texts(), &forced_displacement_texts(),
                     &temperature_texts(), &length_error_texts()},
      .results = plane_result_texts(),
      .stages = nullptr,
  };
  return kPlane;
}

}  // namespace truss

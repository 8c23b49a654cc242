// The space program's report texts.
#include "model/result_texts.h"
#include "spactr/space_variant.h"

namespace truss {

const ResultTexts& space_result_texts() {
  static const ResultTexts kTexts{
      .displacement_heading =
          R"f((///,5x,'DESPLAZAMIENTOS RESULTANTES, REACCIONES Y FUERZAS EN LAS BARRAS',//,                                                 5X,'Desplazamientos nodales: ',//,                                5x,'Nodo         Desp. x         Desp. y         Desp. z',/))f"_fmt,
      .displacement_line = "(5X,I3,6x,f12.3,3x,f12.3,3x,f12.3)"_fmt,
      .reaction_heading =
          R"f((//,5x,'Reacciones: ',//,                                   5x,'Nodo     Fuerza en X     Fuerza en Y     Fuerza en Z',/))f"_fmt,
      .reaction_line = R"f((5X,I3,6X,f12.3,4x,f12.3,4x,f12.3))f"_fmt,
      .member_heading =
          R"f((//,5x,'Fuerzas en las barras:',//,                         5x,'Elemento     Axial',/))f"_fmt,
      .member_line = R"f((5X,I3,2x,3(2X,F12.4),/,10X,3(2X,F12.4)))f"_fmt,
      // The start's axial end force points toward the end node: tension
      // pulls it the other way.
      .member_values = {{{1, true, "axial"}}},
      .member_value_count = 1,
  };
  return kTexts;
}

}  // namespace truss

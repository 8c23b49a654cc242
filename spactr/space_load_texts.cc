// The space program's nodal loads: their texts.
#include "input/load_input.h"
#include "spactr/space_variant.h"

namespace truss {

// Supplies the wording for the concentrated loads of a space truss, built once on the first call
// and shared by later callers.
const LoadTexts& space_force_texts() {
  // A row is four words, the node and its loads in x, y and z. The fields of row_line, the entries
  // of row_names and row_words must agree on that, and so must load_row_words in space_variant().
  static const LoadTexts kTexts{
      .heading =
          R"f((///,                                                       5x,'CARGAS CONCENTRADAS EN LOS NODOS                    ',/,      5x,'Introduzca el número de nodos que tienen cargas externas  ',/,5x,'concentradas aplicadas en ellos ( si no hay nodos con     ',/,5x,'carga, introduzca 0 ):'))f"_fmt,
      .row_prompt = R"f((5x,'Nodo, Carga en x, Carga en y, Carga en z : '))f"_fmt,
      .table_heading =
          R"f((///,5x,'Fuerzas aplicadas en los nodos',//,                4x,' Nodo     Fuerza en x     Fuerza en y     Fuerza en z',/))f"_fmt,
      .row_line = R"f((7x,f2.0,6x,f8.3,8x,f8.3,8x,f8.3))f"_fmt,
      .row_words = 4,
      .count_name = "el número de nodos con cargas",
      .row_names = {"el nodo de una carga", "la carga en x del nodo %", "la carga en y del nodo %",
                    "la carga en z del nodo %"},
  };
  return kTexts;
}

}  // namespace truss

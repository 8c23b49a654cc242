// The space program's input texts.
#include "model/input_texts.h"
#include "spactr/space_variant.h"

namespace truss {

// Holds the wording and Fortran formats with which a space truss asks for nodes, members, supports
// and section properties. The table is built on the first call and the same object is handed out
// afterwards, so the reference stays usable until the program ends.
const InputTexts& space_input_texts() {
  // Prompt, row and names must keep one order: the node, then the codes in x, y and z. The support
  // row prints its first code in columns 21 and 22, under "Apoyo en x" in columns 16 to 25, and
  // each further code 16 columns on, which is also the step of the headings.
  static const InputTexts kTexts{
      .node_heading =
          R"f((///,5x,'COORDENADAS DE LOS NODOS',                          /,5x,'Para el nodo que se indica en la pantalla introduzca:',     /,5x,'Coordenada x, Coordenada y, Coordenada z',//))f"_fmt,
      .node_table_heading =
          R"f((///,5x,'Nodo   Coordenada x   Coordenada y   Coordenada z' ,/))f"_fmt,
      .node_question =
          R"f((//,5x,'Estas son las coordenadas que introdujo;',          ,/,       5x,'Desea hacer un cambio ? (s/n) :',\))f"_fmt,
      .node_change_prompt =
          R"f((//,5x,'Para cambios, introduzca la siguiente información', //,       5x,'Nodo, Coordenada x, Coordenada y, Coordenada z : ',\))f"_fmt,
      .member_change_prompt =
          R"f((//,5x,'Para cambios, introduzca la siguiente información', //,5x,'Número de elemento, Nodo inicial, Nodo final: ',\))f"_fmt,
      .support_prompt = R"f((5x,'Nodo con soporte, Código en x, Código en y, Código en z: '))f"_fmt,
      .support_table_heading =
          R"f((///,5x,                                                    'Clave para los tipos de apoyo de los nodos: 1 = apoyo, 0 = libre',//,4x,' Nodo      Apoyo en x      Apoyo en y      Apoyo en z',/))f"_fmt,
      .support_row = R"f((5x,i3,12x,f2.0,14x,f2.0,14x,f2.0))f"_fmt,
      .support_names = {"el nodo con soporte", "el código en x del nodo %",
                        "el código en y del nodo %", "el código en z del nodo %"},
      .code_names = {"Código en x", "Código en y", "Código en z"},
      .properties_prompt = "(5x,'Area, Módulo de elasticidad : ')"_fmt,
      .properties_heading = "(///,5x,'Elemento         Area            Módulo',/)"_fmt,
      .property_names = {"el área de la sección %", "el módulo de elasticidad de la sección %"},
  };
  return kTexts;
}

}  // namespace truss

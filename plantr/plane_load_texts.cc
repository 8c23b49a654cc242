// The plane program's four kinds of action: their texts.
#include "input/load_input.h"
#include "plantr/plane_variant.h"

namespace truss {

// Holds the wording and record shape for the four kinds of action the plane program accepts. Each
// function builds its table once, in a function-local static on the first call, and returns a
// reference that stays valid for the rest of the run, which lets plane_variant keep the addresses.
// In each table the first word of a record is the node or member number and the values follow in
// the order the prompt asks for them. The member kinds are read by those positions in
// held_at_length, so a prompt, its row_names and that routine must change together.
const LoadTexts& nodal_force_texts() {
  static const LoadTexts kTexts{
      .heading =
          R"f((//,                                                        5x,'CARGAS CONCENTRADAS EN LOS NODOS                    ',/,      5x,'Introduzca el número de nodos que tienen cargas externas  ',/,5x,'concentradas aplicadas en ellos : '))f"_fmt,
      .row_prompt = R"f((5x,'Nodo, Carga en x, Carga en y : '))f"_fmt,
      .table_heading =
          R"f((///,5x,'Tipo de Carga: 1 (carga aplicada en los nodos)',   //,5x,'Nodo     Fuerza en x     Fuerza en y ',/))f"_fmt,
      .row_line = R"f((7x,f2.0,6x,f8.3,8x,f8.3,8x,f8.3))f"_fmt,
      .row_words = 3,
      .count_name = "el número de nodos con cargas",
      .row_names = {"el nodo de una carga", "la carga en x del nodo %", "la carga en y del nodo %"},
  };
  return kTexts;
}

const LoadTexts& forced_displacement_texts() {
  // The load type is written into the table heading as plain text, so it has to agree with the
  // slot this table takes in plane_variant's load_texts, here 2. Moving the table to another slot
  // would leave the printed number behind.
  static const LoadTexts kTexts{
      .heading =
          R"f((//,                                                        5x,'DESPLAZAMIENTOS FORZADOS EN LOS NODOS                  ',/,   5x,'Introduzca el número de nodos que tienen desplazamientos  ',/,5x,'forzados en ellos : '))f"_fmt,
      .row_prompt = R"f((5x,'Nodo, Desplazamiento en x, Desplazamiento en y : '     ))f"_fmt,
      .table_heading =
          R"f((///,5x,'Tipo de Carga: 2 (desplazamientos en los nodos)',  //,5x,'Nodo     Despl. en x     Despl. en y ',/))f"_fmt,
      .row_line = R"f((7x,f2.0,6x,f8.3,8x,f8.3,8x,f8.3))f"_fmt,
      .row_words = 3,
      .count_name = "el número de nodos con desplazamientos forzados",
      .row_names = {"el nodo de un desplazamiento forzado", "el desplazamiento en x del nodo %",
                    "el desplazamiento en y del nodo %"},
  };
  return kTexts;
}

const LoadTexts& temperature_texts() {
  // The coefficient is printed with e12.6 because f8.3 would show a value such as 0.000012 as
  // 0.000. In held_at_length the two values are multiplied together and by the member's length:
  // 0.000012 with a change of 50 on a length of 4 gives an elongation of 0.0024.
  static const LoadTexts kTexts{
      .heading =
          R"f((//,                                                        5x,'CARGAS INDUCIDAS POR CAMBIOS DE TEMPERATURA         ',/,      5x,'Introduzca el número de elementos que experimentan        ',/,5x,'un aumento (+) o una disminución (-) de temperatura: '))f"_fmt,
      .row_prompt = R"f((5x,'Elemento ,Coeficiente térmico, Cambio temperatura :    '))f"_fmt,
      .table_heading =
          R"f((///,5x,'Tipo de Carga: 3 (carga inducida térmicamente)',   //,5x,'Elemento  Coef. térmico    Cambio temp.',/))f"_fmt,
      .row_line = R"f((8x,f2.0,5x,e12.6,6x,f8.3,8x,f8.3))f"_fmt,
      .row_words = 3,
      .count_name = "el número de elementos con cambio de temperatura",
      .row_names = {"el elemento de un cambio de temperatura",
                    "el coeficiente térmico del elemento %",
                    "el cambio de temperatura del elemento %"},
  };
  return kTexts;
}

const LoadTexts& length_error_texts() {
  // Two words are enough here, since held_at_length takes the second word directly as the
  // elongation, with no factor for the length. A positive value, a bar made too long, gives a
  // positive axial force at the first end and an equal negative one at the second.
  static const LoadTexts kTexts{
      .heading =
          R"f((//,                                                        5x,'CARGAS INDUCIDAS POR LONGITUDES INCORRECTAS DE LAS BARRAS',/, 5x,'Introduzca el número de elementos que tienen una          ',/,5x,'longitud incorrecta, (+) mayor, (-) menor : '))f"_fmt,
      .row_prompt = R"f((5x,'Elemento , Variación de longitud :'))f"_fmt,
      .table_heading =
          R"f((///,5x,'Tipo de Carga: 4 (cambios de longitud)',           //,5x,'Elemento  Variación de longitud',/))f"_fmt,
      .row_line = R"f((8x,f2.0,9x,f8.3,8x,f8.3,8x,f8.3))f"_fmt,
      .row_words = 2,
      .count_name = "el número de elementos con longitud incorrecta",
      .row_names = {"el elemento de una longitud incorrecta",
                    "la variación de longitud del elemento %"},
  };
  return kTexts;
}

}  // namespace truss

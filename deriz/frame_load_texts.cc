// The frame program's loads: at the nodes and along the members.
#include "deriz/frame_variant.h"
#include "deriz/member_loads.h"
#include "input/load_input.h"

namespace frame {

using truss::LoadTexts;
using truss::operator""_fmt;

// The texts are built at the first call and live until the program ends, so the reference stays
// valid.
const LoadTexts& frame_force_texts() {
  static const LoadTexts kTexts{
      .heading =
          R"f((///,5x,'CARGAS CONCENTRADAS EN LOS NODOS',/,5x,'Introduzca el número de nodos que tienen cargas externas',/,5x,'concentradas aplicadas en ellos ( si no hay nodos con',/,5x,'carga, introduzca 0 ):'))f"_fmt,
      .row_prompt = R"f((5x,'Nodo, Carga en x, Carga en y, Momento : '))f"_fmt,
      .table_heading =
          R"f((///,5x,'Cargas aplicadas en los nodos',//,5x,'Nodo      Fuerza en x      Fuerza en y          Momento',/))f"_fmt,
      .row_line = R"f((6x,f3.0,5x,e12.5,5x,e12.5,5x,e12.5))f"_fmt,
      .row_words = 4,
      .count_name = "el número de nodos con cargas",
      .row_names = {"el nodo de una carga", "la carga en x del nodo %", "la carga en y del nodo %",
                    "el momento del nodo %"},
  };
  return kTexts;
}

// Serves the dialogue and the table for kinds 1 and 2, whose rows have four words; the further
// kinds carry more values than these fields hold.
const LoadTexts& member_load_texts() {
  static const LoadTexts kTexts{
      .heading =
          R"f((///,5x,'CARGAS EN LOS ELEMENTOS',/,5x,'Tipo 1: carga uniforme en todo el elemento (por unidad de',/,5x,'        longitud); tipo 2: carga concentrada a una distancia',/,5x,'        del nodo inicial. Son positivas hacia el eje y del',/,5x,'        elemento, a la izquierda del sentido que va del nodo',/,5x,'        inicial al nodo final.',/,5x,'Introduzca el número de cargas en los elementos ( si no',/,5x,'hay cargas en los elementos, introduzca 0 ):'))f"_fmt,
      .row_prompt = R"f((5x,'Elemento, Tipo de carga, Valor, Distancia al nodo inicial : '))f"_fmt,
      .table_heading =
          R"f((///,5x,'Cargas en los elementos (tipo 1: uniforme, tipo 2: concentrada)',//,5x,'Elemento Tipo            Valor        Distancia',/))f"_fmt,
      .row_line = R"f((8x,f4.0,4x,f2.0,5x,e12.5,5x,e12.5))f"_fmt,
      .row_words = 4,
      .count_name = "el número de cargas en los elementos",
      .row_names = {"el elemento de una carga en los elementos",
                    "el tipo de la carga del elemento %", "el valor de la carga del elemento %",
                    "la distancia al nodo inicial de la carga del elemento %"},
  };
  return kTexts;
}

}  // namespace frame

// The frame program's report texts.
#include "deriz/frame_variant.h"
#include "model/result_texts.h"

namespace frame {

using truss::ResultTexts;
using truss::operator""_fmt;

// Where the member is designed for: the moment of the usual beam diagram,
// the one the drawings show.
constexpr truss::Format kLargestMomentHeading =
    R"f((//,5x,'Momento mayor a lo largo de cada elemento (positivo cuando',/,5x,'comprime la fibra del lado del eje y del elemento) y su',/,5x,'distancia al nodo inicial:',//,5x,'Elemento          Momento        Distancia',/))f"_fmt;
constexpr truss::Format kLargestMomentLine = "(5X,I3,2x,2(5X,e12.5))"_fmt;

const ResultTexts& frame_result_texts() {
  static const ResultTexts kTexts{
      .displacement_heading =
          R"f((///,5x,'DESPLAZAMIENTOS RESULTANTES, REACCIONES Y FUERZAS EN LOS ELEMENTOS',//,5X,'Desplazamientos nodales (giros en radianes): ',//,5x,'Nodo       Desp. en x       Desp. en y             Giro',/))f"_fmt,
      // Rotations of 1e-4 rad and translations of millimetres keep five
      // significant digits.
      .displacement_line = "(5X,I3,6x,e12.5,5x,e12.5,5x,e12.5)"_fmt,
      .reaction_heading =
          R"f((//,5x,'Reacciones: ',//,5x,'Nodo      Fuerza en X      Fuerza en Y          Momento',/))f"_fmt,
      .reaction_line = "(5X,I3,6x,e12.5,5x,e12.5,5x,e12.5)"_fmt,
      .member_heading =
          R"f((//,5x,'Fuerzas en los extremos de los elementos, en los ejes del',/,5x,'elemento (axial positiva en tensión; primera línea: nodo',/,5x,'inicial, segunda línea: nodo final):',//,5x,'Elemento         Axial         Cortante          Momento',/))f"_fmt,
      .member_line = "(5X,I3,2x,3(5X,e12.5),/,10X,3(5X,e12.5))"_fmt,
      // Axial, shear and moment at the start, then at the end. The start's
      // axial end force points toward the end node, so tension is its
      // opposite; at the end node tension points along the axis.
      .member_values = {{{1, true, "axial_inicio"},
                         {2, false, "cortante_inicio"},
                         {3, false, "momento_inicio"},
                         {4, false, "axial_fin"},
                         {5, false, "cortante_fin"},
                         {6, false, "momento_fin"}}},
      .member_value_count = 6,
      .largest_moment_heading = &kLargestMomentHeading,
      .largest_moment_line = &kLargestMomentLine,
  };
  return kTexts;
}

}  // namespace frame

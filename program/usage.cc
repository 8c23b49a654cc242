// The usage text and the version of the analysis programs.
#include "program/usage.h"

#include <array>

namespace truss {
namespace {

// Builds the answers to --help and --version from one table of options and the fields of a
// variant. The table serves twice: option_lines() turns it into the list inside the help text, and
// program_options() hands the same rows to callers, so an option added here shows up in both. The
// text functions return finished strings; they write to no device and keep no state. A row holds
// the long name, the short name or null, the name of the value or null when there is none, and a
// description whose further lines carry their own indentation.
const std::array<Option, 11> kOptions = {{
    {"--help", "-h", nullptr, "muestra esta ayuda y termina"},
    {"--palabras", nullptr, "N", "da N palabras al arreglo de trabajo (20000 si no)"},
    {"--version", nullptr, nullptr, "muestra la versión y termina"},
    {"--sin-renumerar", nullptr, nullptr,
     "numera las ecuaciones en el orden de los nodos de los\n"
     "                        datos, aunque otro orden dé una banda más angosta"},
    {"--campos-amplios", nullptr, nullptr,
     "escribe en el ancho que necesita cada número que no\n"
     "                        cabe en su campo del informe (no asteriscos)"},
    {"--lote", nullptr, nullptr, "corre sin diálogo, sin más salida que el informe"},
    {"--json", nullptr, "ARCHIVO", "escribe el modelo y los resultados en JSON"},
    {"--csv", nullptr, "PREFIJO",
     "escribe los resultados en PREFIJO-desplazamientos.csv,\n"
     "                        PREFIJO-reacciones.csv y PREFIJO-fuerzas.csv"},
    {"--dibujo", nullptr, "ARCHIVO", "dibuja la estructura resuelta (.svg, .pdf o .png)"},
    {"--caso", nullptr, "N", "dibuja el caso N o la combinación de título N"},
    {"--pasos", nullptr, "ARCHIVO",
     "escribe la solución paso a paso (LaTeX si termina en .tex),\n"
     "                        hasta 30 ecuaciones"},
}};

}  // namespace

// The span only points at the table, which lives as long as the program, so callers may keep it
// and must not free anything.
std::span<const Option> program_options() { return kOptions; }

std::string usage_text(const Variant& v) {
  // As a std::string the name makes each + below join text; two literals or plain pointers cannot
  // be added.
  const std::string name = v.program;
  // The tests look for pieces of this text with their line breaks, such as the opening "Uso:
  // PLANTR [opción]" and the closing "Manual: man PLANTR", so a change of wording or spacing here
  // may need one there.
  return "Uso: " + name +
         " [opción] [archivo ...]\n"
         "     " +
         name + " opciones DATOS [RESULTADOS]\n\n" + name + " " + v.purpose +
         "\n"
         "El programa pregunta de dónde vienen los datos (T teclado, A archivo) y\n"
         "adónde van los resultados (P pantalla, I impresora, A archivo). Un nombre\n"
         "de archivo que se deja en blanco se toma de las palabras de la línea de\n"
         "órdenes, una por cada nombre en blanco, en orden; por ejemplo\n"
         "  " +
         name +
         " datos.dat resultados.res\n"
         "Un archivo cuyo nombre empieza con \"-\" se da como ./-nombre.\n"
         "\n"
         "Con --lote, --json, --csv, --dibujo o --pasos el programa corre sin\n"
         "diálogo (con --palabras, --sin-renumerar o --campos-amplios solas sigue\n"
         "con su diálogo): lee el archivo de datos DATOS sin pantalla de créditos y\n"
         "escribe el informe en RESULTADOS tal como lo escribe la opción A del\n"
         "diálogo (líneas CR LF, control de carro), o en la salida estándar si\n"
         "RESULTADOS es \"-\" o falta: allí como en una impresora, control de carro\n"
         "en saltos de línea LF, sin saltos de página. Los avisos van a la salida\n"
         "de errores.\n"
         "\n"
         "Opciones:\n" +
         option_lines(kOptions) +
         "\n"
         "Sin --palabras, las palabras se toman de la variable ARMADURAS_PALABRAS\n"
         "del ambiente, si la hay; sin ella, 20000.\n"
         "\n"
         "Estado de salida:\n"
         "  0  fin normal\n"
         "  1  error de entrada o salida, o datos rechazados\n"
         "  2  la estructura es un mecanismo (el informe se escribe de todos modos)\n"
         "\n"
         "Manual: man " +
         name + "\n";
}

std::string version_line(const Variant& v) {
  // KOVA_VERSION is a macro for a string literal, the same one the tests paste into the line they
  // expect.
  return std::string(v.program) + " " + KOVA_VERSION + "\n";
}

}  // namespace truss

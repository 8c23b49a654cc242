// The driver: one straight pass over the sections of a problem.
#include "truss/driver.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "truss/credits.h"
#include "truss/data_error.h"
#include "truss/io_system.h"
#include "truss/partition.h"
#include "truss/statements.h"
#include "truss/variant.h"
#include "truss/work_array.h"

namespace truss {

// Runs the opening dialogue of an analysis and reads the head of the problem. The menus give the
// input and output names and set input_mode, which later decides whether prompts are shown and, in
// the dialogue functions, how a bad number is refused. MAIN then opens the channels, echoes title
// and units to the output, reads the node and element counts, and checks that the smallest problem
// they allow fits the partition. The reads follow the order of the data, so they cannot be
// rearranged without changing the input layout.
std::int32_t input_mode = 0;

namespace {

const Format kInputMenu(
    R"f((////,5X,'Entrada de datos por:',                                    //,5X,' T - teclado',                                              /,5X,' A - archivo',                                    //,5x,'INTRODUZCA OPCION : ',\))f");
const Format kOutputMenu(
    R"f((///,5X,'Salida de resultados por:',                                 //,5X,' P - pantalla',                                             /,5X,' I - impresora',                                            /,5X,' A - archivo',                                    //,5x,'INTRODUZCA OPCION : ',\))f");
const Format kFileNamePrompt(R"f((//,5X,'Introduzca el nombre del archivo : ',\))f");
const Format kAnswer("(a1)");
const Format kFileName("(A20)");
const Format kNewPage("(1H1)");
const Format kTitlePrompt(R"f((//,5x,'Título de la corrida ',\))f");
const Format kTitleRead("(20A4)");
const Format kTitleEcho("(1X,20A4)");
const Format kLengthUnitPrompt(R"f((//,5x,'Las unidades de longitud son : ',\))f");
const Format kForceUnitPrompt(R"f((//,5x,'Las unidades de fuerza son : ',\))f");
const Format kUnitName("(5a4)");
const Format kElementCountPrompt(R"f((//,'     Número de elementos = ',\))f");
const Format kCountsEcho(
    R"f((//,5x,'Número de nodos     = ',i3,                                 /,5x,'Número de elementos = ',i3))f");

// The first character of a typed answer, as the dialogues decide by it.
char first_character(const std::string& answer) {
  // An empty answer counts as a blank, which matches no menu letter, so the menu is shown again.
  return answer.empty() ? ' ' : answer[0];
}

// Reads `n` text words of 4 characters with `format`.
template <std::size_t N>
void read_words(int unit, const Format& format, std::array<std::string, N>& words) {
  // The fields point into words, so the read fills the caller's array directly, one A descriptor
  // per entry.
  std::array<std::string*, N> fields;
  for (std::size_t i = 0; i < N; ++i) fields[i] = &words[i];
  read(unit, format, std::span<std::string* const>(fields));
}

template <std::size_t N>
void write_words(int unit, const Format& format, const std::array<std::string, N>& words) {
  // A Value holds only a view of its text, so words must stay alive and unchanged until the write
  // is done.
  std::vector<Value> values(words.begin(), words.end());
  write(unit, format, std::span<const Value>(values));
}

// Step 2 and 3 of the dialogue: asks until the answer is one of the menu's.
std::string ask_input_name() {
  for (;;) {
    write(kConsoleUnit, kInputMenu);
    std::string answer;
    read(kConsoleUnit, kAnswer, {&answer});
    char c = first_character(answer);
    if (c == 'T' || c == 't') {
      // Set here, before MAIN reaches its first conditional prompt; 0 means the data are typed and
      // prompts are needed.
      input_mode = 0;
      // Padded with blanks, as a name read with (A20) is.
      return "USER                ";
    }
    if (c == 'A' || c == 'a') {
      write(kConsoleUnit, kFileNamePrompt);
      std::string name;
      read(kConsoleUnit, kFileName, {&name});
      // With 1, MAIN leaves out the prompts for the title and the counts, as the answers come from
      // the file.
      input_mode = 1;
      return name;
    }
  }
}

std::string ask_output_name() {
  for (;;) {
    write(kConsoleUnit, kOutputMenu);
    std::string answer;
    read(kConsoleUnit, kAnswer, {&answer});
    char c = first_character(answer);
    // The output choice returns only a name and leaves input_mode alone, so typed data can go to a
    // file and data from a file to the screen.
    if (c == 'P' || c == 'p') return "user";
    if (c == 'I' || c == 'i') return "prn";
    if (c == 'A' || c == 'a') {
      write(kConsoleUnit, kFileNamePrompt);
      std::string name;
      read(kConsoleUnit, kFileName, {&name});
      return name;
    }
  }
}

void read_unit_name(const Format& prompt) {
  // Written whatever input_mode is, unlike the title and count prompts.
  write(kConsoleUnit, prompt);
  std::array<std::string, 5> words;
  read_words(kInputUnit, kUnitName, words);
  // The prompt doubles as the label in the results: its format ends in a backslash, which leaves
  // the record open, so the unit name follows on the same line.
  write(kOutputUnit, prompt);
  write_words(kOutputUnit, kUnitName, words);
}

}  // namespace

void MAIN() {
  Routine routine("MAIN");
  const Variant& v = variant();

  IMPRIM();
  std::string input_name = ask_input_name();
  std::string output_name = ask_output_name();

  // Both names are asked for before any channel is opened, so the dialogue is over by the time the
  // output is touched.
  open_scratch(kScratchUnit);
  open_input(kInputUnit, input_name);
  open_output(kOutputUnit, output_name);
  write(kOutputUnit, kNewPage);

  // The one storage of the problem, made and cleared once.
  auto work = std::make_unique<WorkArray>();
  work->clear();

  // The title and unit names are echoed at once and not kept.
  if (input_mode == 0) write(kConsoleUnit, kTitlePrompt);
  // Twenty words of 4 characters hold a title of up to 80; a shorter one is filled with blanks.
  std::array<std::string, 20> title;
  read_words(kInputUnit, kTitleRead, title);
  write_words(kOutputUnit, kTitleEcho, title);
  read_unit_name(kLengthUnitPrompt);
  read_unit_name(kForceUnitPrompt);

  std::int32_t nodes = 0;
  std::int32_t elements = 0;
  if (input_mode == 0) write(kConsoleUnit, v.node_count_prompt);
  read_list(kInputUnit, {item(nodes)});
  // Checked before the element count is asked for or read, so a bad node count is reported first.
  if (nodes < 1) {
    refuse("el número de nodos es " + std::to_string(nodes) +
           " y debe ser 1 o mayor");
  }
  if (input_mode == 0) write(kConsoleUnit, kElementCountPrompt);
  read_list(kInputUnit, {item(elements)});
  // Zero is allowed: the partition check below then takes no section and a band of 1. With one
  // element or more it takes 1 section and 2 * ndof, for example 6 when ndof is 3.
  if (elements < 0) {
    refuse("el número de elementos es " + std::to_string(elements) +
           " y no puede ser negativo");
  }
  write(kOutputUnit, kCountsEcho, {nodes, elements});

  // The smallest problem these counts allow: every member needs a section
  // and spans at least two nodes of the band.
  check_partition(v, nodes, elements, elements > 0 ? 1 : 0, 0,
                  elements > 0 ? 2 * v.ndof : 1);

  close(kInputUnit);
  close(kOutputUnit);
}

}  // namespace truss

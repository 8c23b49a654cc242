// Command-line words against a table of options, with and without values.
#include "program/command_line.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace truss {
namespace {

// One option for each shape that matters: a short name without a value, a value without a short
// name, and both together.
const std::array<Option, 3> kTable = {{
    {"--help", "-h", nullptr, "ayuda"},
    {"--json", nullptr, "F", "resultados en F"},
    {"--palabras", "-p", "N", "N palabras"},
}};

// One line mixes the three ways to give a value: next word after a long name, next word after a
// short name, and after "=". The lone "-" and "./-x" must come through as words, in order.
TEST(CommandLine, WordsAndOptionsWithTheirValues) {
  CommandLine line = parse_command_line(
      kTable, {"a.dat", "--json", "r.json", "-", "-p", "7", "--json=s.json", "./-x"});
  EXPECT_EQ(line.refusal, "");
  EXPECT_EQ(line.words, (std::vector<std::string>{"a.dat", "-", "./-x"}));
  // ASSERT, not EXPECT: the next line dereferences the pointer, so the test must end here if it is
  // null.
  ASSERT_NE(line.value("--json"), nullptr);
  EXPECT_EQ(*line.value("--json"), "s.json");  // the last one given counts
  ASSERT_NE(line.value("--palabras"), nullptr);
  EXPECT_EQ(*line.value("--palabras"), "7");
  EXPECT_FALSE(line.has("--help"));
  EXPECT_TRUE(parse_command_line(kTable, {"-h"}).has("--help"));
}

// Compares whole messages, so any change of wording in the parser must be made here too. In the
// first case "r" is never reached; in the second "a.dat" is accepted before "--json" finds no word
// after it.
TEST(CommandLine, RefusalsNameTheWord) {
  const struct {
    std::vector<std::string> words;
    std::string refusal;
  } cases[] = {
      {{"--jsn", "r"},
       "opción desconocida \"--jsn\" (un archivo cuyo nombre empieza con "
       "\"-\" se da como ./--jsn)"},
      {{"a.dat", "--json"}, "falta el valor F de la opción \"--json\""},
      {{"--help=1"}, "la opción \"--help\" no lleva valor"},
      {{"-p=3"},
       "opción desconocida \"-p=3\" (un archivo cuyo nombre empieza con \"-\" "
       "se da como ./-p=3)"},
  };
  for (const auto& c : cases) {
    // The first word is printed on a failure to tell which case it was.
    EXPECT_EQ(parse_command_line(kTable, c.words).refusal, c.refusal) << c.words[0];
  }
}

// The widest head, "-p, --palabras N", sets the column; the "--json" row shows the blanks that
// replace a missing short name.
TEST(CommandLine, OptionLinesLineUpTheirTexts) {
  EXPECT_EQ(option_lines(kTable),
            "  -h, --help        ayuda\n"
            "      --json F      resultados en F\n"
            "  -p, --palabras N  N palabras\n");
}

}  // namespace
}  // namespace truss

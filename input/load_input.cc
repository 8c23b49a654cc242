// Reading a table of load records, for every kind of action.
#include "input/load_input.h"

#include <array>
#include <span>
#include <string>

#include "channels/arithmetic_check.h"
#include "channels/channel_numbers.h"
#include "channels/io_statements.h"
#include "channels/io_system.h"
#include "input/dialogue.h"
#include "model/partition.h"
#include "model/variant.h"

namespace truss {
namespace {

constexpr Format kQuestion =
    R"f((//,5x,'Estas son las cargas que introdujo;',               ,/,       5x,'Desea hacer un cambio ? (s/n) :',\))f"_fmt;
constexpr Format kMemberQuestion =
    R"f((//,5x,'Estos son los parámetros de carga que introdujo;',  ,/,       5x,'Desea hacer un cambio ? (s/n) :',\))f"_fmt;

// The factor that turns a forced displacement into its load on a support.
constexpr float kSupportStiffness = 1.0E16f;

// Rows are stored one after another, each as wide as the program's load
// rows; the texts say how many of its words a record fills.
struct LoadTable {
  Word* first;
  int row_words;
  float& at(std::int32_t row, int word) const {
    return first[(static_cast<std::ptrdiff_t>(row) - 1) * row_words + (word - 1)].r;
  }
};

void write_table(int unit, const LoadTexts& texts, const LoadTable& table, std::int32_t records) {
  write(unit, texts.table_heading);
  for (std::int32_t i = 1; i <= records; ++i) {
    std::array<Value, 4> row = {table.at(i, 1), 0.0f, 0.0f, 0.0f};
    for (int w = 2; w <= texts.row_words; ++w)
      row[static_cast<std::size_t>(w - 1)] = table.at(i, w);
    write(unit, texts.row_line,
          std::span<const Value>(row.data(), static_cast<std::size_t>(texts.row_words)));
  }
}

// The first value of a row names a node that must exist.
bool node_exists(const Word* row, const void* nodes) {
  return accept_real_number(row[0].r, 1, *static_cast<const std::int32_t*>(nodes), "Nodo");
}

// The first value of a row names a member that must exist: a row naming
// no member would act on nothing, and its datum be lost without a word.
bool member_exists(const Word* row, const void* elements) {
  return accept_real_number(row[0].r, 1, *static_cast<const std::int32_t*>(elements), "Elemento");
}

// The first value of each row is a number that `check` holds to `count`.
void read_load_section(const char* name, const LoadTexts& texts, const Format& question,
                       Word* loads, std::int32_t& records, RowCheck check, std::int32_t count) {
  read_load_table(name, texts, question, loads, variant().load_row_words, records,
                  partition_load_records, check, &count);
}

// What a forced-displacement row is checked against: the nodes and their
// restraint codes (node count rows, one column per component).
struct Supports {
  std::int32_t nodes;
  const Word* codes;
};

// A forced displacement acts through the support stiffness, so it is only
// imposed in a direction with code 1; in a free direction it would act as a
// force of 1.0E16 times the displacement and give nonsense.
bool forced_where_supported(const Word* row, const void* context) {
  const auto& supports = *static_cast<const Supports*>(context);
  if (!node_exists(row, &supports.nodes)) return false;
  const std::int32_t n = integer_part(row[0].r);
  const char* const axis[] = {"x", "y"};
  for (int j = 1; j <= 2; ++j) {
    const float code =
        supports.codes[static_cast<std::ptrdiff_t>(j - 1) * supports.nodes + (n - 1)].r;
    if (row[j].r != 0.0f && code == 0.0f) {
      return accept_that(false, "el nodo " + std::to_string(n) + " no tiene apoyo en " +
                                    axis[j - 1] + " (código 0): un desplazamiento forzado en " +
                                    axis[j - 1] + " de " + shortest_text(row[j].r) +
                                    " solo se impone donde el código es 1");
    }
  }
  return true;
}

}  // namespace

void read_load_table(const char* name, const LoadTexts& texts, const Format& question, Word* loads,
                     int row_stride, std::int32_t& records, void (*count_known)(std::int64_t),
                     RowCheck check, const void* context, const LoadRowIo* row_io) {
  Routine routine(name);
  const LoadTable table{loads, row_stride};
  const auto echo = [&](int unit) {
    if (row_io != nullptr) return row_io->echo(unit, texts, loads, row_stride, records);
    write_table(unit, texts, table, records);
  };
  for (;;) {
    do {
      if (input_mode == 0) write(kConsoleUnit, texts.heading);
    } while (!read_values({item(records)}, {std::span<const char* const>(&texts.count_name, 1)}) ||
             !accept_count(records, 0, -1, "Número de registros de carga"));
    count_known(records);
    if (input_mode == 0) write_list(kConsoleUnit, {"   "});
    for (std::int32_t i = 1; i <= records; ++i) {
      for (;;) {
        if (input_mode == 0) write(kConsoleUnit, texts.row_prompt);
        Word* const row = loads + static_cast<std::ptrdiff_t>(i - 1) * row_stride;
        if (row_io != nullptr) {
          if (row_io->read(row, context)) break;
          continue;
        }
        std::array<ListItem, 4> items;
        for (int w = 1; w <= texts.row_words; ++w) {
          items[static_cast<std::size_t>(w - 1)] = item(table.at(i, w));
        }
        if (!read_values(
                std::span<const ListItem>(items.data(), static_cast<std::size_t>(texts.row_words)),
                {texts.row_names})) {
          continue;
        }
        if (check == nullptr || check(row, context)) break;
      }
    }
    if (input_mode == 1) break;
    echo(kConsoleUnit);
    if (!wants_change(question)) break;
    announce_anew();
  }
  echo(kOutputUnit);
}

void LCAR1(Word* loads, std::int32_t& load_records, std::int32_t nodes) {
  read_load_section("LCAR1", *variant().load_texts[1], kQuestion, loads, load_records, node_exists,
                    nodes);
}

void LCAR2(Word* loads, std::int32_t& load_records, std::int32_t nodes, const Word* codes) {
  const Supports supports{nodes, codes};
  read_load_table("LCAR2", *variant().load_texts[2], kQuestion, loads, variant().load_row_words,
                  load_records, partition_load_records, forced_where_supported, &supports);
  const LoadTable table{loads, variant().load_row_words};
  // A displacement that fits may still not fit times the support stiffness.
  run_checked("LCAR2", [&] {
    for (std::int32_t i = 1; i <= load_records; ++i) {
      table.at(i, 2) *= kSupportStiffness;
      table.at(i, 3) *= kSupportStiffness;
    }
  });
}

void LCAR3(Word* loads, std::int32_t& load_records, std::int32_t elements) {
  read_load_section("LCAR3", *variant().load_texts[3], kMemberQuestion, loads, load_records,
                    member_exists, elements);
}

void LCAR4(Word* loads, std::int32_t& load_records, std::int32_t elements) {
  read_load_section("LCAR4", *variant().load_texts[4], kMemberQuestion, loads, load_records,
                    member_exists, elements);
}

void LCARN(Word* loads, std::int32_t& load_records, std::int32_t nodes) {
  read_load_section("LCARN", *variant().load_texts[1], kQuestion, loads, load_records, node_exists,
                    nodes);
}

}  // namespace truss

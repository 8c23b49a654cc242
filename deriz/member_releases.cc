// Reading the hinges and condensing the released ends out of their members.
#include "deriz/member_releases.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/supports_loads.h"
#include "channels/channel_numbers.h"
#include "channels/io_statements.h"
#include "channels/io_system.h"
#include "deriz/member_load_kinds.h"
#include "deriz/member_loads.h"
#include "deriz/settlements.h"
#include "input/dialogue.h"
#include "model/partition.h"
#include "model/variant.h"
#include "model/work_array.h"

namespace frame {
namespace {

using truss::Format;
using truss::IntTable;
using truss::RealTable;
using truss::Word;
using truss::operator""_fmt;

constexpr Format kHeading =
    R"f((///,5x,'Articulaciones (extremos de elementos que no toman momento;',/,5x,'1: nodo inicial, 2: nodo final, 3: ambos)',//,5x,'Elemento   Extremo',/))f"_fmt;
constexpr Format kRow = "(8x,i4,7x,i4)"_fmt;
constexpr Format kWithoutRotation =
    R"f((/,5x,'El nodo ',i4,' no tiene giro propio: todos sus elementos llegan',/,5x,'articulados (su giro se muestra 0).'))f"_fmt;

// The releases of the run being read, with the tables they belong to.
struct Releases {
  // Address of the work array in force while the blocks were read. A lookup made under another
  // work array fails the comparison in released_ends and gets 0.
  const truss::WorkArray* work = nullptr;  // of the run that read them
  const Word* coord = nullptr;
  const Word* member_loads = nullptr;
  // Each entry holds the end numbers as bits, 1 for the start and 2 for the end, so 3 is both.
  // Index 0 is a filler that lets a member number index the vector directly.
  std::vector<int> ends;  // per member, from 1
};

// One instance for the whole process, built on first use and shared by the readers here and the
// later stiffness lookups. It has no locking, and it keeps its contents until forget_releases or
// the next LBLOQ replaces them.
Releases& releases() {
  static Releases r;
  return r;
}

// Gives 0, no hinge, for a number outside the table. That also covers the empty table left by
// forget_releases, where each member number is past the size.
int ends_of(std::int32_t member) {
  const Releases& r = releases();
  if (member < 1 || static_cast<std::size_t>(member) >= r.ends.size()) return 0;
  return r.ends[static_cast<std::size_t>(member)];
}

// Turns a row and a column counted from 1 into the offset in a 6 x 6 array stored by columns:
// at(2, 3) is 1 + 2 * 6 = 13, and at(6, 6) is 35, the last.
constexpr int at(int a, int b) { return (a - 1) + (b - 1) * 6; }

constexpr std::array<const char*, 2> kRowNames = {"el elemento de una articulación",
                                                  "el extremo articulado del elemento %"};

bool any_release() {
  for (int ends : releases().ends) {
    if (ends != 0) return true;
  }
  return false;
}

constexpr Format kTemperatureHeading =
    R"f((///,5x,'Temperaturas (diferencia: cara en y negativa menos cara en y',/,5x,'positiva del elemento)',//,5x,'Elemento     Coeficiente           Cambio       Diferencia          Peralte',/))f"_fmt;
constexpr Format kTemperatureRow = "(8x,i4,4(5x,e12.5))"_fmt;
constexpr std::array<const char*, 5> kTemperatureNames = {
    "el elemento de una temperatura", "el coeficiente de dilatación del elemento %",
    "el cambio uniforme de temperatura del elemento %",
    "la diferencia de temperatura entre las caras del elemento %", "el peralte del elemento %"};

// Each record a member-load row of its own kind, after the member loads.
void read_temperatures(std::string_view rest, Word* member_loads, std::int32_t& member_load_count,
                       std::int32_t elements) {
  const std::int32_t count =
      block_count(rest, "el número de temperaturas", "Número de temperaturas");
  // The total goes in before the first row is written, in 64 bits so that adding two 32-bit counts
  // cannot overflow.
  truss::partition_member_loads(std::int64_t{member_load_count} + count);
  truss::write(truss::kOutputUnit, kTemperatureHeading);
  for (std::int32_t k = 1; k <= count; ++k) {
    // The new row starts right behind the rows counted so far: with 4 rows already there, it
    // begins at word 4 * 6 = 24.
    Word* row = member_loads + static_cast<std::ptrdiff_t>(member_load_count) * kMemberLoadWords;
    // The record's five values go straight into the row and skip word 1, which takes the kind
    // further down. The member number is therefore read as a real, and its integer part is taken
    // after the range check.
    truss::read_values({truss::item(row[0].r), truss::item(row[2].r), truss::item(row[3].r),
                        truss::item(row[4].r), truss::item(row[5].r)},
                       {kTemperatureNames});
    truss::accept_real_number(row[0].r, 1, elements, "Elemento");
    const std::int32_t member = truss::integer_part(row[0].r);
    // The depth matters only when the two faces differ in temperature, so a record with difference
    // 0 may leave the depth at 0.
    truss::accept_that(row[4].r == 0.0f || row[5].r > 0.0f,
                       "el peralte del elemento " + std::to_string(member) + " es " +
                           truss::shortest_text(row[5].r) +
                           " y debe ser mayor que 0 con una diferencia de temperatura");
    row[1].r = static_cast<float>(kTemperature);
    // The row counts as a member load only from here, once its values have passed the checks and
    // its kind is set.
    ++member_load_count;
    truss::write(truss::kOutputUnit, kTemperatureRow,
                 {member, row[2].r, row[3].r, row[4].r, row[5].r});
  }
}

constexpr Format kSpringHeading =
    R"f((///,5x,'Resortes (constantes en los ejes del nodo)',//,5x,'Nodo             En x             En y          De giro',/))f"_fmt;
constexpr Format kSpringRow = "(5x,i4,3(5x,e12.5))"_fmt;
constexpr std::array<const char*, 4> kSpringNames = {
    "el nodo de un resorte", "la constante en x del resorte del nodo %",
    "la constante en y del resorte del nodo %", "la constante de giro del resorte del nodo %"};

// Each spring adds its constants to the support table of a free component.
void read_springs(std::string_view rest, Word* codes, std::int32_t nodes) {
  const std::int32_t count = block_count(rest, "el número de resortes", "Número de resortes");
  truss::write(truss::kOutputUnit, kSpringHeading);
  // A view over the caller's codes: writing support(node, j) changes the table that the later
  // steps of LBLOQ read.
  RealTable support(codes, nodes);
  const char* const axis[] = {"en x", "en y", "de giro"};
  for (std::int32_t k = 1; k <= count; ++k) {
    std::int32_t node = 0;
    std::array<float, 3> constant = {0.0f, 0.0f, 0.0f};
    truss::read_values({truss::item(node), truss::item(constant[0]), truss::item(constant[1]),
                        truss::item(constant[2])},
                       {kSpringNames});
    truss::accept_number(node, 1, nodes, "Nodo");
    for (int j = 1; j <= 3; ++j) {
      const float c = constant[static_cast<std::size_t>(j - 1)];
      const std::string which = std::string(axis[j - 1]) + " del nodo " + std::to_string(node);
      truss::accept_that(c >= 0.0f, "la constante " + which + " es " + truss::shortest_text(c) +
                                        " y no puede ser negativa");
      // A constant of 0 means no spring in that direction, so it skips the next check too. A
      // record can thus name a restrained node, giving 0 for its restrained components and a
      // positive constant for a free one.
      if (c == 0.0f) continue;
      truss::accept_that(!truss::is_restraint(support(node, j)),
                         "el resorte " + which +
                             " está donde el código es 1: un resorte solo "
                             "va en una componente libre");
      float& held = support(node, j);
      // Springs on the same component act together: 200 and then 300 at one node leave 500 in the
      // table.
      held = held + c;
      // kHeldWithoutSupport is a reserved value that marks a rotation held by the program. A sum
      // that happens to equal it is moved to the next float toward 2, so that the spring is still
      // read as a spring.
      if (held == truss::kHeldWithoutSupport) held = std::nextafter(held, 2.0f);
    }
    truss::write(truss::kOutputUnit, kSpringRow, {node, constant[0], constant[1], constant[2]});
  }
}

void read_hinges(std::string_view rest, Word* member_loads, std::int32_t& member_load_count,
                 std::int32_t elements) {
  const std::int32_t count =
      block_count(rest, "el número de articulaciones", "Número de articulaciones");
  truss::partition_member_loads(std::int64_t{member_load_count} + count);
  truss::write(truss::kOutputUnit, kHeading);
  Releases& r = releases();
  for (std::int32_t k = 1; k <= count; ++k) {
    std::int32_t member = 0;
    std::int32_t end = 0;
    truss::read_values({truss::item(member), truss::item(end)}, {kRowNames});
    truss::accept_number(member, 1, elements, "Elemento");
    truss::accept_number(end, 1, 3, "Extremo articulado");
    // Or-ing lets the two ends come in separate records: end 1 and later end 2 of the same member
    // give 1 | 2 = 3, and repeating an end changes nothing. The number was checked against 1 to
    // elements before it is used as an index.
    r.ends[static_cast<std::size_t>(member)] |= end;
    // The hinge is also kept as a member-load row, since released_ends for MemberActions works
    // from the rows and not from the shared table. Both must hold the same ends.
    Word* row = member_loads + static_cast<std::ptrdiff_t>(member_load_count++) * kMemberLoadWords;
    row[0].r = static_cast<float>(member);
    row[1].r = static_cast<float>(kRelease);
    row[2].r = static_cast<float>(end);
    truss::write(truss::kOutputUnit, kRow, {member, end});
  }
}

// Holds the rotation of each joint where every member is hinged, unless a
// moment acts there (then it is a mechanism, as the check says).
void hold_joints_without_rotation(Word* conn, Word* codes, const Word* loads,
                                  std::int32_t load_records, std::int32_t nodes,
                                  std::int32_t elements) {
  const IntTable ends(conn, elements);
  // For each node, how many member ends arrive and how many of those are released. Comparing the
  // two tells whether any member still gives the joint rotational stiffness.
  std::vector<int> meeting(static_cast<std::size_t>(nodes) + 1, 0);
  std::vector<int> hinged(static_cast<std::size_t>(nodes) + 1, 0);
  for (std::int32_t l = 1; l <= elements; ++l) {
    const int released = ends_of(l);
    for (int e = 1; e <= 2; ++e) {
      const std::int32_t n = ends(l, e);
      if (n < 1 || n > nodes) continue;
      ++meeting[static_cast<std::size_t>(n)];
      // The end number e doubles as its bit in the mask, 1 for the start and 2 for the end, so the
      // test needs no table.
      if ((released & e) != 0) ++hinged[static_cast<std::size_t>(n)];
    }
  }
  // Moments on one node are summed over its load records, so +5 and -5 cancel and the joint counts
  // as unloaded.
  std::vector<double> moment(static_cast<std::size_t>(nodes) + 1, 0.0);
  const int row_words = truss::variant().load_row_words;
  for (std::int32_t k = 0; k < load_records; ++k) {
    const Word* row = loads + static_cast<std::ptrdiff_t>(k) * row_words;
    const std::int32_t n = truss::integer_part(row[0].r);
    if (n >= 1 && n <= nodes) moment[static_cast<std::size_t>(n)] += row[3].r;
  }
  RealTable support(codes, nodes);
  for (std::int32_t n = 1; n <= nodes; ++n) {
    const auto i = static_cast<std::size_t>(n);
    // A node is left alone if no member reaches it, if one end there is rigid, if its rotation
    // already has a support or a spring, or if a moment acts. With two members meeting, one hinged
    // end gives 1 < 2 and is skipped; two hinged ends go on to be held.
    if (meeting[i] == 0 || hinged[i] < meeting[i] || support(n, 3) != 0.0f || moment[i] != 0.0) {
      continue;
    }
    support(n, 3) = truss::kHeldWithoutSupport;
    truss::write(truss::kOutputUnit, kWithoutRotation, {n});
  }
}

}  // namespace

void forget_releases() { releases() = Releases{}; }

// A block's count, on its keyword's line.
std::int32_t block_count(std::string_view rest, const char* name, const char* what) {
  std::int32_t count = 0;
  // The list has a single item, so the span over the address of the name parameter holds just that
  // one name. The parameter outlives the call that uses it.
  const std::array<truss::ListItem, 1> count_item = {truss::item(count)};
  truss::read_list_after(truss::kInputUnit, truss::ListRest{.record = rest, .unused = rest},
                         count_item, {std::span<const char* const>(&name, 1)});
  truss::accept_count(count, 0, -1, what);
  return count;
}

void LBLOQ(truss::KeywordBlocks& blocks, Word* coord, Word* conn, Word* codes, const Word* loads,
           std::int32_t load_records, Word* member_loads, std::int32_t& member_load_count,
           std::int32_t nodes, std::int32_t elements) {
  truss::Routine routine("LBLOQ");
  // Comes before the return for keyboard input, so that a run without blocks cannot pick up the
  // hinges of the run before it.
  forget_releases();
  // The blocks are a data file's; at the keyboard the data end with the
  // member loads.
  if (truss::input_mode != 1) return;
  Releases& r = releases();
  r.work = truss::run_work_array();
  r.coord = coord;
  r.member_loads = member_loads;
  // Sized and zeroed before any block is read, since read_hinges indexes it by member number
  // without growing it.
  r.ends.assign(static_cast<std::size_t>(elements) + 1, 0);
  // The blocks in their order.
  constexpr std::array<const char*, 4> kBlocks = {"ARTICULACIONES", "RESORTES", "ASENTAMIENTOS",
                                                  "TEMPERATURAS"};
  int last = -1;
  // Looks at the next keyword line without taking it, and takes it only once it matches one of the
  // four blocks. The position in kBlocks serves as the block's rank for the order check.
  for (;;) {
    const truss::KeywordLine* next = blocks.peek();
    if (next == nullptr) break;
    const std::string keyword = next->keyword;
    int block = 0;
    while (block < static_cast<int>(kBlocks.size()) && keyword != kBlocks[block]) ++block;
    // A line that opens none of these blocks is left for the sections after.
    if (block == static_cast<int>(kBlocks.size())) break;
    const truss::KeywordLine line = blocks.take();

    // A repeated block fails as well as one out of order, because its rank equals last. The test
    // stands outside accept_that because the message indexes kBlocks with last, which is -1 until
    // a first block has been read.
    if (block <= last) {
      truss::accept_that(false, "el bloque " + keyword + " viene después de " +
                                    kBlocks[static_cast<std::size_t>(last)] +
                                    " y debe ir antes (el orden es ARTICULACIONES, RESORTES, "
                                    "ASENTAMIENTOS, TEMPERATURAS)");
    }
    last = block;
    const std::string_view rest = line.rest;
    if (block == 0) {
      read_hinges(rest, member_loads, member_load_count, elements);
    } else if (block == 1) {
      read_springs(rest, codes, nodes);
    } else if (block == 2) {
      read_settlements(rest, coord, conn, codes, member_loads, member_load_count, nodes, elements);
    } else {
      read_temperatures(rest, member_loads, member_load_count, elements);
    }
  }
  // Has to wait until the blocks are read: a rotational spring makes the support entry nonzero and
  // so keeps the joint from being held, and the hinges of all members must be known to compare the
  // counts.
  if (any_release())
    hold_joints_without_rotation(conn, codes, loads, load_records, nodes, elements);
}

void LBLOQC(truss::KeywordBlocks& blocks, Word* coord, Word* conn, const Word* codes,
            Word* member_loads, std::int32_t& member_load_count, std::int32_t nodes,
            std::int32_t elements) {
  truss::Routine routine("LBLOQC");
  // The structure's blocks are read once, before the cases.
  constexpr std::array<const char*, 2> kStructure = {"ARTICULACIONES", "RESORTES"};
  // Rank of the last block read in this case, -1 before the first. Each call starts afresh, so
  // every case can have both blocks.
  int last = -1;
  for (;;) {
    const truss::KeywordLine* next = blocks.peek_here();
    if (next == nullptr) return;
    const std::string keyword = next->keyword;
    // A block's line is its word and its count alone: "Asentamientos del
    // apoyo B" is the next case's title, as it always was.
    const std::string& rest = next->rest;
    // Only digits and signs may follow the keyword: "ASENTAMIENTOS 2" goes on as a block, while a
    // line with nothing or with words after the keyword is left untaken for the caller.
    if (rest.empty() || rest.find_first_not_of("+-0123456789") != std::string::npos) return;
    for (const char* own : kStructure) {
      truss::accept_that(keyword != own, "el bloque " + keyword +
                                             " es de la estructura y va antes de CASOS: un caso "
                                             "solo puede seguir con ASENTAMIENTOS y TEMPERATURAS");
    }
    const int block = keyword == "ASENTAMIENTOS" ? 0 : keyword == "TEMPERATURAS" ? 1 : -1;
    // Any other line is the next case's title or the next block's.
    if (block < 0) return;
    const truss::KeywordLine line = blocks.take();
    // Strictly greater, so neither a second block of the same kind nor ASENTAMIENTOS after
    // TEMPERATURAS is accepted.
    truss::accept_that(block > last, "el bloque " + keyword + " viene después de " +
                                         (last == 0 ? "ASENTAMIENTOS" : "TEMPERATURAS") +
                                         " y debe ir antes (en un caso, el orden es "
                                         "ASENTAMIENTOS, TEMPERATURAS)");
    last = block;
    if (block == 0) {
      read_settlements(line.rest, coord, conn, codes, member_loads, member_load_count, nodes,
                       elements);
    } else {
      read_temperatures(line.rest, member_loads, member_load_count, elements);
    }
  }
}

// Works in two passes, counting the hinge rows and then appending them, so that the full size is
// known before the first write. Rows of other kinds stay behind, because they are loads of case 1
// alone; with no hinges, count is left as it was.
void copy_hinge_rows(const Word* first_member_loads, std::int32_t first_count, Word* member_loads,
                     std::int32_t& count) {
  auto row_of = [](const Word* table, std::int32_t k) {
    return table + static_cast<std::ptrdiff_t>(k) * kMemberLoadWords;
  };
  std::int32_t hinges = 0;
  for (std::int32_t k = 0; k < first_count; ++k) {
    if (truss::integer_part(row_of(first_member_loads, k)[1].r) == kRelease) ++hinges;
  }
  if (hinges == 0) return;
  truss::partition_member_loads(std::int64_t{count} + hinges);
  for (std::int32_t k = 0; k < first_count; ++k) {
    const Word* row = row_of(first_member_loads, k);
    if (truss::integer_part(row[1].r) != kRelease) continue;
    std::copy_n(row, kMemberLoadWords,
                member_loads + static_cast<std::ptrdiff_t>(count) * kMemberLoadWords);
    ++count;
  }
}

int released_ends(const truss::Member& member) {
  const Releases& r = releases();
  // Only while the run that read them goes on, and for its own tables.
  if (r.work == nullptr || r.work != truss::run_work_array()) return 0;
  // Compares addresses, not coordinates: another table holding equal values, such as a copy, is
  // treated as foreign and gets 0.
  if (r.coord == nullptr || &member.xyz(1, 1) != &r.coord->r) return 0;
  return ends_of(member.number);
}

int released_ends(const truss::MemberActions& actions, std::int32_t member) {
  // From the hinge rows of the member loads, as the tables hold them.
  int released = 0;
  // Several rows can name the same member, one for each end, so their ends are or-ed together as
  // read_hinges does.
  truss::for_member_rows(actions, actions.member_loads, kMemberLoadWords, member,
                         [&](const Word* row) {
                           if (truss::integer_part(row[1].r) == kRelease) {
                             released |= truss::integer_part(row[2].r);
                           }
                         });
  return released;
}

template <typename Real>
void condense_released(int released, Real* k, Real* fixed_end) {
  // Rotations are terms 3 (start) and 6 (end). They are eliminated one after the other, so with
  // both released the second step works on the stiffness the first one left.
  for (int r : {3, 6}) {
    if ((released & (r == 3 ? kReleasedStart : kReleasedEnd)) == 0) continue;
    const Real pivot = k[at(r, r)];
    // A zero pivot means the rotation has no stiffness to pass on, as when k was condensed before.
    // Dividing is skipped, and the row and column are still cleared below.
    if (pivot != Real(0)) {
      // What the held rotation took, the other terms take once it is free.
      if (fixed_end != nullptr) {
        // Must run before k is changed, as it needs column r whole. For a uniform load of 10 on a
        // length of 6, the end moments are 30 and -30; releasing the start gives -30 - (2EI/L) *
        // 30 / (4EI/L) = -45 at the far end.
        const Real held = fixed_end[r - 1];
        for (int a = 1; a <= 6; ++a) {
          if (a != r) fixed_end[a - 1] = fixed_end[a - 1] - k[at(a, r)] * held / pivot;
        }
      }
      for (int b = 1; b <= 6; ++b) {
        if (b == r) continue;
        // Row r and column r are left out of the update, so each product uses their values from
        // before this step. With the start released, the far rotation goes from 4EI/L to 4EI/L -
        // (2EI/L)² / (4EI/L) = 3EI/L.
        const Real row = k[at(r, b)];
        for (int a = 1; a <= 6; ++a) {
          if (a != r) k[at(a, b)] = k[at(a, b)] - k[at(a, r)] * row / pivot;
        }
      }
    }
    for (int m = 1; m <= 6; ++m) {
      k[at(m, r)] = Real(0);
      k[at(r, m)] = Real(0);
    }
    if (fixed_end != nullptr) fixed_end[r - 1] = Real(0);
  }
  // Released at both ends: no bending stiffness at all, exactly, whatever
  // the rounding of the two steps left.
  if ((released & (kReleasedStart | kReleasedEnd)) == (kReleasedStart | kReleasedEnd)) {
    // Terms 1 and 4, the axial ones, are left out, so the bar keeps its axial stiffness.
    for (int a : {2, 3, 5, 6}) {
      for (int b : {2, 3, 5, 6}) k[at(a, b)] = Real(0);
    }
  }
}

// The template's body is in this source file, so other files can link only against the types
// instantiated here.
template void condense_released<float>(int, float*, float*);
template void condense_released<double>(int, double*, double*);

}  // namespace frame

// The element: what a program's members are, for the shared assembly.
//
// RIGEB loops over the members and asks the program's element for what
// differs between programs: a member's stiffness in member axes, the
// turning T from the nodal axes of its two ends to member axes, its
// matrices in nodal axes, and the fixed-end forces of the actions along
// it. The precision check asks the same element for the member in double.
// Each program's folder holds its element as data.
#ifndef MODEL_ELEMENT_H_
#define MODEL_ELEMENT_H_

#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "model/action_index.h"
#include "model/node_components.h"
#include "model/work_array.h"

namespace truss {

// Member equations of the largest element: two end nodes of at most
// kMaxComponents components (six: a node of a space frame). Fixed storage of
// a member's matrices is sized by it; each element's size is checked
// against it where it is defined.
inline constexpr int kMaxEnds = 2 * kMaxComponents;
inline constexpr int kMaxEntries = kMaxEnds * kMaxEnds;

// One member as the element sees it in single precision.
struct Member {
  std::int32_t number;   // from 1
  std::int32_t i, j;     // start and end node
  const RealTable& xyz;  // coordinates; column 3 the inclination where supports turn
  const Word* section;   // the member's row of section properties
  float length;
  float pi;
};

// What may act along members: the load table with its load type
// (temperature changes 3 and length errors 4 act on members), and the
// table of member loads. An element reads what its program has, a
// member's rows through `rows`, which indexes whichever table acts on
// members (none: no row acts on any member).
struct MemberActions {
  const Word* loads = nullptr;
  std::int32_t load_type = 0;
  std::int32_t load_records = 0;
  const Word* member_loads = nullptr;
  std::int32_t member_load_count = 0;
  const ActionIndex* rows = nullptr;
};

// The actions of a problem with the one index built over the rows that act
// on its members: the member loads where the program has them, else the
// load table under temperature changes and length errors.
MemberActions index_member_actions(const Word* loads, std::int32_t load_type,
                                   std::int32_t load_records, const Word* member_loads,
                                   std::int32_t member_load_count, std::int32_t members);

// The rows of the indexed table that act on the member, in row order.
template <typename Visit>
void for_member_rows(const MemberActions& actions, const Word* table, int row_words,
                     std::int32_t member, Visit visit) {
  if (actions.rows == nullptr) return;
  for (std::int32_t row = actions.rows->first(member); row != 0; row = actions.rows->next(row)) {
    visit(table + static_cast<std::ptrdiff_t>(row - 1) * row_words);
  }
}

struct DoubleProducts;

// All square matrices are `ends` square and column-major, and come
// cleared to zero except where said.
struct Element {
  // The assembly's name in the program's reports (routine and stage).
  const char* stage;
  int ends;             // member equations: 2 end nodes times their components
  int fixed_end_words;  // fixed-end forces in a member record; 0: none

  // Stiffness k in member axes; k need not come cleared.
  void (*stiffness)(const Member& member, float* k);
  // T, which maps the member's displacements in nodal axes to member axes.
  void (*transformation)(const Member& member, float* t);
  // r = k T and the stiffness in nodal axes g = T' r.
  void (*nodal_matrices)(const float* k, const float* t, float* r, float* g);
  // The fixed-end forces (member axes) of the actions on the member and
  // their equivalent nodal forces (nodal axes, opposite); both come cleared.
  void (*fixed_end_forces)(const Member& member, const MemberActions& actions, const float* t,
                           float* fixed_end, float* nodal);

  // The same in double, for the check of the solution: T from the member's
  // projections `d` (x, y, z), its length and the inclinations (radians)
  // of its two ends; and k (which need not come cleared) with the
  // fixed-end forces from its section row (loads given in global axes
  // turn by `d`, not by the single-precision cosines of their rows).
  void (*double_transformation)(const double* d, double length, const double* theta, double* t);
  void (*double_member)(const Word* section, const double* d, double length, std::int32_t member,
                        const MemberActions& actions, double* k, double* fixed_end);
  // The products of those matrices in double.
  const DoubleProducts* double_products;
};

// Whether an element's members are two ends of its nodes' components and
// fit the member record; each element's definition asserts it.
constexpr bool fits_member_record(const Element& element, const NodeComponents& components) {
  return element.ends == 2 * components.count && element.ends >= 2 && element.ends <= kMaxEnds &&
         element.fixed_end_words >= 0 && element.fixed_end_words <= element.ends;
}

namespace element_detail {

template <typename Body, int... Half>
void with_member_size(int ends, Body& body, std::integer_sequence<int, Half...>) {
  (void)((ends == 2 * (Half + 1) && (body.template operator()<2 * (Half + 1)>(), true)) || ...);
}

}  // namespace element_detail

// Calls body.template operator()<N>() with an element's member equations
// `ends` as the constant N, so that the loops over a member unroll: the
// one switch on an element's size.
template <typename Body>
void with_member_size(int ends, Body body) {
  element_detail::with_member_size(ends, body, std::make_integer_sequence<int, kMaxComponents>{});
}

namespace element_detail {

// Whether no entry of the N-square matrix is infinite or NaN, read from the
// bits so that the test raises no flag: an exponent of all ones carries
// into the sign bit when its lowest bit is added.
template <std::size_t N>
bool all_finite(const float* matrix) {
  std::uint32_t carries = 0;
  for (std::size_t k = 0; k < N * N; ++k) {
    carries |= (std::bit_cast<std::uint32_t>(matrix[k]) & 0x7f800000u) + 0x00800000u;
  }
  return (carries & 0x80000000u) == 0;
}

// The same for doubles: the carry of a word's exponent, and whether none
// of the carries reached the sign bit.
inline std::uint64_t exponent_carry(double x) {
  return (std::bit_cast<std::uint64_t>(x) & 0x7ff0'0000'0000'0000u) + 0x0010'0000'0000'0000u;
}
constexpr bool no_carry_out(std::uint64_t carries) {
  return (carries & 0x8000'0000'0000'0000u) == 0;
}
template <std::size_t Words>
bool all_finite_words(const double* words) {
  std::uint64_t carries = 0;
  for (std::size_t k = 0; k < Words; ++k) carries |= exponent_carry(words[k]);
  return no_carry_out(carries);
}

// product = left * right for N-square column-major matrices. Each column of
// the product is built up a whole column at a time: entry by entry the sums
// run over m in the same order as one entry at a time, so the results are
// the same, and the inner loop runs over adjacent words of a known count.
template <std::size_t N, typename Real = float>
void multiply(const Real* left, const Real* right, Real* product) {
  for (std::size_t b = 0; b < N; ++b) {
    Real column[N] = {};
#pragma GCC unroll 12
    for (std::size_t m = 0; m < N; ++m) {
      const Real factor = right[m + b * N];
      const Real* const from = left + m * N;
#pragma GCC unroll 12
      for (std::size_t a = 0; a < N; ++a) column[a] = column[a] + from[a] * factor;
    }
    for (std::size_t a = 0; a < N; ++a) product[a + b * N] = column[a];
  }
}

}  // namespace element_detail

// An element's nodal_matrices for N member equations: r = k*t and
// g = t'*r, sums accumulated from 0 in order (in double for the precision
// check).
template <std::size_t N, typename Real = float>
void member_matrices(const Real* k, const Real* t, Real* r, Real* g) {
  static_assert(N <= kMaxEnds, "an element larger than the member record");
  // t transposed, so that the columns of T' are adjacent words too.
  Real tt[N * N];
  for (std::size_t a = 0; a < N; ++a) {
    for (std::size_t m = 0; m < N; ++m) tt[a + m * N] = t[m + a * N];
  }
  element_detail::multiply<N, Real>(k, t, r);
  element_detail::multiply<N, Real>(tt, r, g);
}

// The words of an N-square column-major matrix that may be nonzero, one bit
// each (a + b N), for matrices up to kMaxEntries words; a constant of it
// is a template argument. Built from its low 64 bits, or word by word.
struct Pattern {
  static constexpr std::size_t kWords = (kMaxEntries + 63) / 64;
  std::uint64_t bits[kWords] = {};

  constexpr Pattern() = default;
  // Implicit: a pattern of a matrix up to 8 square is a 64-bit constant.
  constexpr Pattern(std::uint64_t low) : bits{low} {}
  static constexpr Pattern word(std::size_t w) {
    Pattern p;
    p.bits[w / 64] = std::uint64_t{1} << (w % 64);
    return p;
  }
  constexpr Pattern& operator|=(const Pattern& other) {
    for (std::size_t k = 0; k < kWords; ++k) bits[k] |= other.bits[k];
    return *this;
  }
  friend constexpr Pattern operator|(Pattern left, const Pattern& right) { return left |= right; }
};
constexpr bool may_be_nonzero(const Pattern& p, std::size_t word) {
  return ((p.bits[word / 64] >> (word % 64)) & 1u) != 0;
}
// The pattern of the product of two such matrices.
template <std::size_t N>
constexpr Pattern product_pattern(Pattern left, Pattern right) {
  static_assert(N <= kMaxEnds, "a matrix larger than any element's");
  Pattern p;
  for (std::size_t a = 0; a < N; ++a) {
    for (std::size_t b = 0; b < N; ++b) {
      for (std::size_t m = 0; m < N; ++m) {
        if (may_be_nonzero(left, a + m * N) && may_be_nonzero(right, m + b * N)) {
          p |= Pattern::word(a + b * N);
        }
      }
    }
  }
  return p;
}

namespace element_detail {

// product = left * right (left' * right if Transposed) over the products
// of words on both patterns, each sum from +0 in the order of m.
template <std::size_t N, Pattern LP, Pattern RP, bool Transposed, typename Real = float>
void patterned_product(const Real* left, const Real* right, Real* product) {
#pragma GCC unroll 12
  for (std::size_t b = 0; b < N; ++b) {
#pragma GCC unroll 12
    for (std::size_t a = 0; a < N; ++a) {
      Real sum = Real(0);
#pragma GCC unroll 12
      for (std::size_t m = 0; m < N; ++m) {
        const std::size_t l = Transposed ? m + a * N : a + m * N;
        if (may_be_nonzero(LP, l) && may_be_nonzero(RP, m + b * N)) {
          sum = sum + left[l] * right[m + b * N];
        }
      }
      product[a + b * N] = sum;
    }
  }
}

}  // namespace element_detail

// member_matrices for an element whose k and T are +0 off the patterns
// `KP` and `TP`. Where k and T are finite, a product with a word off its
// pattern is an exact zero that raises no flag, and adding it leaves a sum
// as it is (a sum from +0 is never -0); so is one with a word of R off its
// product pattern, +0 in turn, where R is finite. Each sum then keeps just
// the products on both patterns, in their order: the sums of
// member_matrices to the last bit, with the same flags. Elsewhere
// member_matrices itself.
template <std::size_t N, Pattern KP, Pattern TP>
void patterned_member_matrices(const float* k, const float* t, float* r, float* g) {
  if (!element_detail::all_finite<N>(k) || !element_detail::all_finite<N>(t)) {
    return member_matrices<N>(k, t, r, g);
  }
  element_detail::patterned_product<N, KP, TP, false>(k, t, r);
  if (!element_detail::all_finite<N>(r)) return member_matrices<N>(k, t, r, g);
  element_detail::patterned_product<N, TP, product_pattern<N>(KP, TP), true>(t, r, g);
}

// The products of the precision check in double. Each gives the sums of
// the dense product to the last bit: every term in order, from +0 (from
// the fixed-end force for the end forces), whatever terms it leaves out.
struct DoubleProducts {
  // R = k T and, where g is given, G = T' R.
  void (*nodal_matrices)(const double* k, const double* t, double* r, double* g);
  // The end forces in member axes, fixed_end + R u, at the displacements u
  // of the member's equations.
  void (*end_forces)(const double* r, const double* fixed_end, const double* u, double* forces);
  // T' x; and -T' x as differences from +0, the held ends' forces on the
  // free structure.
  void (*to_nodal)(const double* t, const double* x, double* turned);
  void (*opposite_to_nodal)(const double* t, const double* x, double* turned);
};

namespace element_detail {

// Whether no word of the matrix on the pattern is infinite or NaN, as
// all_finite reads it.
template <std::size_t N, Pattern P>
bool finite_on(const double* matrix) {
  std::uint64_t carries = 0;
#pragma GCC unroll 144
  for (std::size_t w = 0; w < N * N; ++w) {
    if (may_be_nonzero(P, w)) carries |= exponent_carry(matrix[w]);
  }
  return no_carry_out(carries);
}

// The pattern of every word of an N-square matrix.
template <std::size_t N>
inline constexpr Pattern kEveryWord = [] {
  Pattern p;
  for (std::size_t w = 0; w < N * N; ++w) p |= Pattern::word(w);
  return p;
}();

// Whether every word of the matrix off the pattern is +0.
template <std::size_t N, Pattern P>
bool zero_off(const double* matrix) {
  std::uint64_t bits = 0;
#pragma GCC unroll 144
  for (std::size_t w = 0; w < N * N; ++w) {
    if (!may_be_nonzero(P, w)) bits |= std::bit_cast<std::uint64_t>(matrix[w]);
  }
  return bits == 0;
}

// Whether none of the words is -0.
template <std::size_t Words>
bool no_negative_zero(const double* words) {
  bool none = true;
  for (std::size_t k = 0; k < Words; ++k) {
    none = none && std::bit_cast<std::uint64_t>(words[k]) != 0x8000'0000'0000'0000u;
  }
  return none;
}

// fixed_end + R u over the words of R on the pattern.
template <std::size_t N, Pattern RP>
void end_forces_over(const double* r, const double* fixed_end, const double* u, double* forces) {
#pragma GCC unroll 12
  for (std::size_t a = 0; a < N; ++a) {
    double sum = fixed_end[a];
#pragma GCC unroll 12
    for (std::size_t m = 0; m < N; ++m) {
      if (may_be_nonzero(RP, a + m * N)) sum = sum + r[a + m * N] * u[m];
    }
    forces[a] = sum;
  }
}

// T' x, or -T' x, over the words of T on the pattern.
template <std::size_t N, Pattern TP, bool Opposite>
void turn_over(const double* t, const double* x, double* turned) {
#pragma GCC unroll 12
  for (std::size_t b = 0; b < N; ++b) {
    double sum = 0.0;
#pragma GCC unroll 12
    for (std::size_t a = 0; a < N; ++a) {
      if (may_be_nonzero(TP, a + b * N)) {
        sum = Opposite ? sum - t[a + b * N] * x[a] : sum + t[a + b * N] * x[a];
      }
    }
    turned[b] = sum;
  }
}

// nodal_matrices for k and T +0 off `KP` and `TP`: where k and T are
// finite (and R, for G), patterned_member_matrices' reasoning gives the
// dense sums to the last bit; elsewhere the dense product. Off its pattern
// each of k and T is +0, and so is R where they are finite: only the words
// on the patterns need the test.
template <std::size_t N, Pattern KP, Pattern TP>
void patterned_double_matrices(const double* k, const double* t, double* r, double* g) {
  constexpr Pattern kRecovery = product_pattern<N>(KP, TP);
  const bool finite = finite_on<N, KP>(k) && finite_on<N, TP>(t);
  if (finite) patterned_product<N, KP, TP, false, double>(k, t, r);
  if (g == nullptr) {
    if (!finite) multiply<N, double>(k, t, r);
  } else if (!finite || !finite_on<N, kRecovery>(r)) {
    member_matrices<N, double>(k, t, r, g);
  } else {
    patterned_product<N, TP, kRecovery, true, double>(t, r, g);
  }
}

// end_forces over R's pattern `RP`. Where R is +0 off it and u is finite,
// a product left out is an exact zero; adding it leaves a sum as it is
// unless the sum is -0, which a sum from anything but -0 never is. Where
// R, u or the fixed-end forces are not so, over every word.
template <std::size_t N, Pattern RP>
void patterned_end_forces(const double* r, const double* fixed_end, const double* u,
                          double* forces) {
  if (zero_off<N, RP>(r) && all_finite_words<N>(u) && no_negative_zero<N>(fixed_end)) {
    end_forces_over<N, RP>(r, fixed_end, u, forces);
  } else {
    end_forces_over<N, kEveryWord<N>>(r, fixed_end, u, forces);
  }
}

// to_nodal over T's pattern `TP`, where x is finite: the same reasoning,
// a difference from +0 never being -0 either; over every word elsewhere.
template <std::size_t N, Pattern TP, bool Opposite>
void patterned_to_nodal(const double* t, const double* x, double* turned) {
  if (all_finite_words<N>(x)) {
    turn_over<N, TP, Opposite>(t, x, turned);
  } else {
    turn_over<N, kEveryWord<N>, Opposite>(t, x, turned);
  }
}

}  // namespace element_detail

// The double products of an element whose k and T in double are +0 off
// the patterns `KP` and `TP`, as its own functions make them.
template <std::size_t N, Pattern KP, Pattern TP>
inline constexpr DoubleProducts kPatternedDoubleProducts{
    element_detail::patterned_double_matrices<N, KP, TP>,
    element_detail::patterned_end_forces<N, product_pattern<N>(KP, TP)>,
    element_detail::patterned_to_nodal<N, TP, false>,
    element_detail::patterned_to_nodal<N, TP, true>,
};

}  // namespace truss

#endif  // MODEL_ELEMENT_H_

// The size of the partition of the work array.
#include "truss/partition.h"

#include <string>

#include "truss/data_error.h"
#include "truss/work_array.h"

namespace truss {

std::int64_t words_needed(const Variant& v, std::int64_t n, std::int64_t e,
                          std::int64_t s, std::int64_t l, std::int64_t b) {
  const std::int64_t d = v.ndof;
  // Equation numbers, coordinates, connectivity, restraint codes, element
  // sections, section properties, load table, load vector, band matrix and
  // row extents, in the order of the partition.
  return d * n + 3 * n + 2 * e + d * n + e + 2 * s + v.load_row_words * l +
         d * n + d * n * b + d * n;
}

void check_partition(const Variant& v, std::int64_t n, std::int64_t e,
                     std::int64_t s, std::int64_t l, std::int64_t b) {
  std::int64_t needed = words_needed(v, n, e, s, l, b);
  if (needed > kWorkWords) {
    refuse_problem("el problema necesita " + std::to_string(needed) +
                   " palabras de memoria y el arreglo de trabajo tiene " +
                   std::to_string(kWorkWords));
  }
}

}  // namespace truss

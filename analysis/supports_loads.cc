// Support stiffness on the diagonal and nodal loads in the load vector.
#include "analysis/supports_loads.h"

#include <cstddef>

#include "channels/io_statements.h"
#include "model/variant.h"

namespace truss {

void RESORT(Word* codes, Word* eq, Word* band, std::int32_t /*equations*/,
            std::int32_t /*half_band*/, std::int32_t nodes) {
  Routine routine("RESORT");
  const int ndof = variant().ndof();
  IntTable equation(eq, nodes);
  RealTable stiffness(codes, nodes);
  RealVector diagonal(band);  // band column 1
  for (std::int32_t n = 1; n <= nodes; ++n) {
    for (int j = 1; j <= ndof; ++j) {
      const std::int32_t e = equation(n, j);
      diagonal(e) = stiffness(n, j) + diagonal(e);
    }
  }
}

void CARGAS(Word* eq, Word* loads, Word* load_vector, std::int32_t /*equations*/,
            std::int32_t nodes, std::int32_t load_records) {
  Routine routine("CARGAS");
  const Variant& v = variant();
  IntTable equation(eq, nodes);
  RealVector rhs(load_vector);
  for (std::int32_t k = 1; k <= load_records; ++k) {
    const Word* row = loads + static_cast<std::ptrdiff_t>(k - 1) * v.load_row_words;
    const std::int32_t n = integer_part(row[0].r);
    // The input section refuses such a node; this keeps the tables whole
    // whatever reaches here.
    if (n < 1 || n > nodes) continue;
    for (int j = 1; j <= v.ndof(); ++j) {
      const std::int32_t e = equation(n, j);
      rhs(e) = row[j].r + rhs(e);
    }
  }
}

}  // namespace truss

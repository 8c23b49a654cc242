// Random matrix words for the tests of the member products, in either precision.
#ifndef TESTING_RANDOM_ENTRIES_H_
#define TESTING_RANDOM_ENTRIES_H_

#include <cmath>
#include <cstddef>
#include <iterator>
#include <limits>
#include <random>
#include <type_traits>

namespace truss {

// Ordinary values of magnitudes whose products stay finite and, on request,
// zeros of both signs, subnormals, huge, infinite and NaN ones.
template <typename Real>
class RandomEntries {
 public:
  explicit RandomEntries(unsigned seed) : random_(seed) {}

  Real operator()(bool extreme) {
    if (extreme) {
      return kExtremes[std::uniform_int_distribution<std::size_t>(
          0, std::size(kExtremes) - 1)(random_)];
    }
    return unit_(random_) * std::pow(Real(10), exponent_(random_));
  }
  // Between -1 and 1.
  Real unit() { return unit_(random_); }
  // One of `words` places, from 0.
  int place(int words) { return std::uniform_int_distribution<int>(0, words - 1)(random_); }
  // True once in `one_in` draws.
  bool chance(int one_in) { return std::uniform_int_distribution<int>(1, one_in)(random_) == 1; }

 private:
  static constexpr bool kSingle = std::is_same_v<Real, float>;
  static constexpr Real kInf = std::numeric_limits<Real>::infinity();
  static constexpr Real kExtremes[] = {Real(0),
                                       -Real(0),
                                       std::numeric_limits<Real>::denorm_min(),
                                       kSingle ? Real(-1e-40f) : Real(-1e-310),
                                       kSingle ? Real(1e-30f) : Real(1e-300),
                                       Real(1),
                                       kSingle ? Real(-0.7071068f) : Real(-0.5),
                                       kSingle ? Real(1e19f) : Real(1e300),
                                       kSingle ? Real(3.4e38f) : Real(1.7e308),
                                       kSingle ? Real(-3.4e38f) : Real(-1.7e308),
                                       kInf,
                                       -kInf,
                                       std::numeric_limits<Real>::quiet_NaN()};

  std::mt19937 random_;
  std::uniform_real_distribution<Real> unit_{Real(-1), Real(1)};
  std::uniform_real_distribution<Real> exponent_{kSingle ? Real(-45) : Real(-160),
                                                 kSingle ? Real(38) : Real(150)};
};

}  // namespace truss

#endif  // TESTING_RANDOM_ENTRIES_H_

// The work array: the one storage area of all problem data, and typed views.
//
// 20000 four-byte words, each a single-precision real or a 32-bit integer
// according to the sub-array it belongs to. The driver cuts it into
// sub-arrays by 1-based start indices; a routine receives the first word of
// each sub-array it uses and addresses it through a view. Tables with two
// indices are stored column by column, the first index running fastest.
#ifndef TRUSS_WORK_ARRAY_H_
#define TRUSS_WORK_ARRAY_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace truss {

inline constexpr int kWorkWords = 20000;

union Word {
  std::int32_t i;
  float r;
};
static_assert(sizeof(Word) == 4);

struct WorkArray {
  std::array<Word, kWorkWords> words;

  void clear() { std::memset(words.data(), 0, sizeof words); }
  // Zero from the 1-based index `start` to the end (nothing past the end).
  void clear_from(std::int64_t start) {
    if (start > kWorkWords) return;
    std::memset(at(start), 0, sizeof(Word) * static_cast<std::size_t>(kWorkWords - (start - 1)));
  }
  // The word at 1-based index `start`.
  Word* at(std::int64_t start) { return words.data() + (start - 1); }
};

// An n-rows table of integers, (i, j) from 1.
class IntTable {
 public:
  IntTable(Word* first, std::int32_t rows) : first_(first), rows_(rows) {}
  std::int32_t& operator()(std::int32_t i, std::int32_t j) const {
    return first_[(static_cast<std::ptrdiff_t>(j) - 1) * rows_ + (i - 1)].i;
  }

 private:
  Word* first_;
  std::ptrdiff_t rows_;
};

// An n-rows table of reals, (i, j) from 1.
class RealTable {
 public:
  RealTable(Word* first, std::int32_t rows) : first_(first), rows_(rows) {}
  float& operator()(std::int32_t i, std::int32_t j) const {
    return first_[(static_cast<std::ptrdiff_t>(j) - 1) * rows_ + (i - 1)].r;
  }

 private:
  Word* first_;
  std::ptrdiff_t rows_;
};

// A vector of integers, (i) from 1.
class IntVector {
 public:
  explicit IntVector(Word* first) : first_(first) {}
  std::int32_t& operator()(std::int64_t i) const { return first_[i - 1].i; }

 private:
  Word* first_;
};

// A vector of reals, (i) from 1.
class RealVector {
 public:
  explicit RealVector(Word* first) : first_(first) {}
  float& operator()(std::int64_t i) const { return first_[i - 1].r; }

 private:
  Word* first_;
};

}  // namespace truss

#endif  // TRUSS_WORK_ARRAY_H_

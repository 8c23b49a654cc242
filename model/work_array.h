// The work array: the one storage area of all problem data, and typed views.
//
// 20000 four-byte words unless the run asks for more, each a
// single-precision real or a 32-bit integer according to the sub-array it
// belongs to. The driver cuts it into
// sub-arrays by 1-based start indices; a routine receives the first word of
// each sub-array it uses and addresses it through a view. Tables with two
// indices are stored column by column, the first index running fastest.
#ifndef MODEL_WORK_ARRAY_H_
#define MODEL_WORK_ARRAY_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "platform/large_pages.h"

namespace truss {

// The words of the work array when the run does not ask for another size.
inline constexpr int kWorkWords = 20000;

union Word {
  std::int32_t i;
  float r;
};
static_assert(sizeof(Word) == 4);

struct WorkArray {
  // `size` words, all zero; throws std::bad_alloc when the memory is not
  // there. Zeroed by the system, so pages a small problem never reaches
  // cost nothing, and a large array lies on large pages where it can.
  explicit WorkArray(std::int64_t size = kWorkWords)
      : words(static_cast<Word*>(allocate_zeroed(bytes_of(size))), Free{bytes_of(size)}),
        size(size) {
    if (words == nullptr) throw std::bad_alloc();
  }

  // A copy holds words of its own (benchmarks and tests keep stages' states).
  WorkArray(const WorkArray& other) : WorkArray(other.size) {
    std::memcpy(words.get(), other.words.get(), sizeof(Word) * static_cast<std::size_t>(size));
  }
  WorkArray& operator=(const WorkArray& other) {
    if (this != &other) {
      WorkArray copy(other);
      words.swap(copy.words);
      size = copy.size;
    }
    return *this;
  }
  WorkArray(WorkArray&&) = default;
  WorkArray& operator=(WorkArray&&) = default;

  static std::size_t bytes_of(std::int64_t size) {
    return sizeof(Word) * static_cast<std::size_t>(size);
  }
  struct Free {
    std::size_t bytes;
    void operator()(Word* w) const { free_zeroed(w, bytes); }
  };
  std::unique_ptr<Word, Free> words;
  std::int64_t size;

  void clear() { std::memset(words.get(), 0, sizeof(Word) * static_cast<std::size_t>(size)); }
  // Zero the 1-based words `start` to `last` (nothing past the end).
  void clear_between(std::int64_t start, std::int64_t last) {
    if (last > size) last = size;
    if (start > last) return;
    std::memset(at(start), 0, sizeof(Word) * static_cast<std::size_t>(last - start + 1));
  }
  // The word at 1-based index `start`.
  Word* at(std::int64_t start) { return words.get() + (start - 1); }
};

// The work array of the run in progress, made once before the program
// starts; a run outside a program (a test of one routine) has none.
WorkArray* run_work_array();
void set_run_work_array(WorkArray* work);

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

// The node or member number that a load record stores as a real: its
// integer part, truncated toward zero. A value that no 32-bit integer holds
// (or not a number) gives 0, which names nothing.
inline std::int32_t integer_part(float value) {
  // The bounds are the floats nearest to the int32 range, both exact.
  if (!(value > -2147483648.0f && value < 2147483648.0f)) return 0;
  return static_cast<std::int32_t>(value);
}

}  // namespace truss

#endif  // MODEL_WORK_ARRAY_H_

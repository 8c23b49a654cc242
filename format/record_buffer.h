// Growing room in which formatted records are built in place.
#ifndef FORMAT_RECORD_BUFFER_H_
#define FORMAT_RECORD_BUFFER_H_

#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace truss {

// Characters appended at the end, fields taking their room at once. Unlike
// a string it does not fill room it is about to overwrite, and keeps some
// spare room past its end so that a short field's blanks are one store.
class RecordBuffer {
 public:
  std::size_t size() const { return size_; }
  std::string_view view(std::size_t from = 0) const { return {data_.get() + from, size_ - from}; }

  void clear() { size_ = 0; }
  // Room for `capacity` characters (spare room included) from now on, so
  // that a buffer of known use grows once rather than by doubling: each
  // doubling copies what it holds and touches fresh pages.
  void reserve(std::size_t capacity) {
    if (capacity > capacity_) reallocate(capacity);
  }
  // Drops what follows the first `size` characters, if anything does.
  void shorten(std::size_t size) {
    if (size < size_) size_ = size;
  }

  // `n` blanks at the end; returns the first.
  char* blanks(std::size_t n) {
    char* at = extend(n);
    if (n <= kSpare) {
      std::memcpy(at, kBlanks.data(), kSpare);  // past n only the spare room
    } else {
      std::memset(at, ' ', n);
    }
    return at;
  }

  void append(std::string_view text) { std::memcpy(extend(text.size()), text.data(), text.size()); }

  // `n` characters at the end, for the caller to write; returns the first.
  char* extend(std::size_t n) {
    if (capacity_ - size_ < n + kSpare) grow(n + kSpare);
    char* at = data_.get() + size_;
    size_ += n;
    return at;
  }

 private:
  static constexpr std::size_t kSpare = 32;
  static constexpr auto kBlanks = [] {
    std::array<char, kSpare> blanks{};
    blanks.fill(' ');
    return blanks;
  }();

  void grow(std::size_t more);
  void reallocate(std::size_t capacity);

  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace truss

#endif  // FORMAT_RECORD_BUFFER_H_

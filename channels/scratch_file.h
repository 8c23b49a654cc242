// The element scratch file: unformatted records in a nameless temporary file.
//
// Records are written one after another and read back in the same order
// after a rewind. The file has no name on disk, so it is gone when the run
// ends, however it ends; it is made in TMPDIR when that is set.
//
// Records pass through one block of memory, moved to and from the file a
// whole block at a time; the records of a problem that fit in the block
// never go to the file at all.
#ifndef CHANNELS_SCRATCH_FILE_H_
#define CHANNELS_SCRATCH_FILE_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>

namespace truss {

class ScratchFile {
 public:
  // Bytes moved to or from the file in one call: few calls, and few pages
  // of memory for a problem whose records fit.
  static constexpr std::size_t kBlockBytes = std::size_t{1} << 18;

  ScratchFile();  // throws IoError when no temporary file can be made
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  // One record made of `blocks` in order.
  void write_record(std::span<const std::span<const std::byte>> blocks);
  // The next record into `blocks`; a record of another length, or none, is
  // a "Hard data" error.
  void read_record(std::span<const std::span<std::byte>> blocks);
  void rewind();

  // The same for a record of one block, done at once when the block of
  // memory holds it as it stands; false, with nothing done, when the
  // general calls above must do it.
  bool write_in_block(std::span<const std::byte> bytes) {
    const auto length = static_cast<std::uint32_t>(bytes.size());
    if (!writing_ || block_ == nullptr || used_ + sizeof length + length > kBlockBytes) {
      return false;
    }
    std::memcpy(block_.get() + used_, &length, sizeof length);
    if (length > 0) std::memcpy(block_.get() + used_ + sizeof length, bytes.data(), length);
    used_ += sizeof length + length;
    return true;
  }
  bool read_in_block(std::span<std::byte> bytes) {
    std::uint32_t length;
    if (writing_ || used_ - next_ < sizeof length + bytes.size()) return false;
    std::memcpy(&length, block_.get() + next_, sizeof length);
    if (length != bytes.size()) return false;
    if (length > 0) std::memcpy(bytes.data(), block_.get() + next_ + sizeof length, length);
    next_ += sizeof length + length;
    return true;
  }

 private:
  void put(const std::byte* bytes, std::size_t size);
  bool take(std::byte* bytes, std::size_t size);
  void start_writing();
  bool write_block();
  bool refill();

  int fd_;
  std::unique_ptr<std::byte[]> block_;
  bool writing_ = true;
  // Writing: the block holds the `used_` bytes that go to file offset
  // `base_`, where the descriptor stands. Reading: it holds the file from
  // `base_` to `base_ + used_`, the next record at `base_ + next_`; the
  // descriptor stands past them, unless the block is the whole file and
  // was never stored (`unstored_`).
  std::int64_t base_ = 0;
  std::size_t used_ = 0;
  std::size_t next_ = 0;
  bool unstored_ = false;
  std::int64_t stored_ = 0;  // the bytes the file holds
};

}  // namespace truss

#endif  // CHANNELS_SCRATCH_FILE_H_

// The element scratch file: unformatted records in a nameless temporary file.
//
// Records are written one after another and read back in the same order
// after a rewind. The file has no name on disk, so it is gone when the run
// ends, however it ends; it is made in TMPDIR when that is set.
#ifndef TRUSS_SCRATCH_FILE_H_
#define TRUSS_SCRATCH_FILE_H_

#include <cstddef>
#include <cstdio>
#include <span>

namespace truss {

class ScratchFile {
 public:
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

 private:
  std::FILE* file_;
};

}  // namespace truss

#endif  // TRUSS_SCRATCH_FILE_H_

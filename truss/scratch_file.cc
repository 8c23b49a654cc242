// Length-prefixed records in a temporary file.
#include "truss/scratch_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "truss/io_error.h"
#include "truss/system_error.h"
#include "truss/temporary_file.h"

namespace truss {
namespace {

// Keeps each record as a 32-bit byte count followed by the bytes of its blocks, so blocks of 16
// and 64 bytes take 84 bytes in the file. Block boundaries are not stored; only the total must
// match on reading. Writing and reading share one stream position, so a rewind must come between
// them.
constexpr const char* kName = "scratch file";

}  // namespace

ScratchFile::ScratchFile() : file_(nullptr) {
  int fd = open_unnamed_temporary();
  if (fd >= 0) {
    file_ = ::fdopen(fd, "w+b");
    // Once fdopen succeeds the stream owns the descriptor and fclose releases both; only on
    // failure is it closed here.
    if (file_ == nullptr) ::close(fd);
  }
  if (file_ == nullptr) throw system_io_error(errno, kName);
}

ScratchFile::~ScratchFile() { std::fclose(file_); }

void ScratchFile::write_record(std::span<const std::span<const std::byte>> blocks) {
  std::uint32_t length = 0;
  for (const auto& block : blocks) length += static_cast<std::uint32_t>(block.size());
  bool ok = std::fwrite(&length, sizeof length, 1, file_) == 1;
  for (const auto& block : blocks) {
    if (!ok) break;
    ok = block.empty() || std::fwrite(block.data(), 1, block.size(), file_) == block.size();
  }
  if (!ok) throw system_io_error(errno == 0 ? ENOSPC : errno, kName);
}

void ScratchFile::read_record(std::span<const std::span<std::byte>> blocks) {
  std::uint32_t wanted = 0;
  for (const auto& block : blocks) wanted += static_cast<std::uint32_t>(block.size());
  std::uint32_t length = 0;
  // The length is compared before any block is filled, so a mismatch leaves the caller's blocks
  // untouched.
  bool ok = std::fread(&length, sizeof length, 1, file_) == 1 && length == wanted;
  for (const auto& block : blocks) {
    if (!ok) break;
    ok = block.empty() || std::fread(block.data(), 1, block.size(), file_) == block.size();
  }
  if (!ok) {
    IoError error(IoErrorKind::kHardData,
                  "No se pudo volver a leer el registro de un elemento del archivo auxiliar");
    error.file = kName;
    throw error;
  }
}

void ScratchFile::rewind() {
  // A stream open for update needs a flush or a reposition between writing and reading.
  std::fflush(file_);
  std::rewind(file_);
}

}  // namespace truss

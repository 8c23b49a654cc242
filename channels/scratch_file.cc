// Length-prefixed records in a temporary file, through one block of memory.
#include "channels/scratch_file.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "platform/io_error.h"
#include "platform/system_error.h"
#include "platform/temporary_file.h"

namespace truss {
namespace {

constexpr const char* kName = "scratch file";

std::size_t total_size(auto blocks) {
  std::size_t size = 0;
  for (const auto& block : blocks) size += block.size();
  return size;
}

[[noreturn]] void fail_to_write() { throw system_io_error(errno == 0 ? ENOSPC : errno, kName); }

}  // namespace

ScratchFile::ScratchFile() : fd_(open_unnamed_temporary()) {
  if (fd_ < 0) throw system_io_error(errno, kName);
}

ScratchFile::~ScratchFile() { ::close(fd_); }

void ScratchFile::write_record(std::span<const std::span<const std::byte>> blocks) {
  if (blocks.size() == 1 && write_in_block(blocks[0])) return;
  if (!writing_) start_writing();
  const auto length = static_cast<std::uint32_t>(total_size(blocks));
  put(reinterpret_cast<const std::byte*>(&length), sizeof length);
  for (const auto& block : blocks) put(block.data(), block.size());
}

void ScratchFile::read_record(std::span<const std::span<std::byte>> blocks) {
  if (blocks.size() == 1 && read_in_block(blocks[0])) return;
  std::uint32_t length = 0;
  bool ok = !writing_ && take(reinterpret_cast<std::byte*>(&length), sizeof length) &&
            length == total_size(blocks);
  for (const auto& block : blocks) {
    if (!ok) break;
    ok = take(block.data(), block.size());
  }
  if (!ok) {
    IoError error(IoErrorKind::kHardData,
                  "No se pudo volver a leer el registro de un elemento del archivo auxiliar");
    error.file = kName;
    throw error;
  }
}

void ScratchFile::rewind() {
  if (writing_) {
    if (base_ == 0 && stored_ <= static_cast<std::int64_t>(used_)) {
      // The block is the whole file: it is read back from memory.
      writing_ = false;
      unstored_ = true;
      next_ = 0;
      return;
    }
    // A failure shows as a record that cannot be read back.
    static_cast<void>(write_block());
  } else if (base_ == 0) {
    next_ = 0;  // the block holds the start of the file already
    return;
  }
  ::lseek(fd_, 0, SEEK_SET);
  writing_ = false;
  unstored_ = false;
  base_ = 0;
  used_ = 0;
  next_ = 0;
}

void ScratchFile::put(const std::byte* bytes, std::size_t size) {
  if (block_ == nullptr) block_ = std::make_unique_for_overwrite<std::byte[]>(kBlockBytes);
  while (size > 0) {
    if (used_ == kBlockBytes && !write_block()) fail_to_write();
    const std::size_t n = std::min(size, kBlockBytes - used_);
    std::memcpy(block_.get() + used_, bytes, n);
    used_ += n;
    bytes += n;
    size -= n;
  }
}

bool ScratchFile::take(std::byte* bytes, std::size_t size) {
  while (size > 0) {
    if (next_ == used_ && !refill()) return false;
    const std::size_t n = std::min(size, used_ - next_);
    std::memcpy(bytes, block_.get() + next_, n);
    next_ += n;
    bytes += n;
    size -= n;
  }
  return true;
}

// Writing after reading starts where the reading stands, as on a file.
void ScratchFile::start_writing() {
  const std::int64_t at = base_ + static_cast<std::int64_t>(next_);
  if (unstored_) {
    // The block is the file's only copy: what follows the new records stays.
    ::lseek(fd_, 0, SEEK_SET);
    if (!write_block()) fail_to_write();
  }
  ::lseek(fd_, at, SEEK_SET);
  writing_ = true;
  unstored_ = false;
  base_ = at;
  used_ = 0;
  next_ = 0;
}

bool ScratchFile::write_block() {
  if (!write_all(fd_, std::string_view(reinterpret_cast<const char*>(block_.get()), used_))) {
    return false;
  }
  base_ += static_cast<std::int64_t>(used_);
  stored_ = std::max(stored_, base_);
  used_ = 0;
  return true;
}

bool ScratchFile::refill() {
  if (unstored_) return false;  // the block is the whole file
  if (block_ == nullptr) block_ = std::make_unique_for_overwrite<std::byte[]>(kBlockBytes);
  base_ += static_cast<std::int64_t>(used_);
  used_ = 0;
  next_ = 0;
  for (;;) {
    const ssize_t n = ::read(fd_, block_.get(), kBlockBytes);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    used_ = static_cast<std::size_t>(n);
    return true;
  }
}

}  // namespace truss

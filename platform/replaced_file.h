// A result file written aside and put in place of the earlier one whole.
//
// The new text goes to a file of its own in the result's folder: one
// without a name where the file system allows it, else one under a hidden
// unique name that a terminating signal removes. Only commit() gives it the
// result's name, in one rename, so an earlier file stays as it was until the
// report is complete, and a run that ends before leaves nothing behind.
#ifndef PLATFORM_REPLACED_FILE_H_
#define PLATFORM_REPLACED_FILE_H_

#include <memory>
#include <string>

namespace truss {

class ReplacedFile {
 public:
  // Null when `path` is to be written in place: it is no plain file (a
  // device, a FIFO, a symbolic link, a folder), a file we may not write,
  // another's file we cannot give back to them, or in a folder where no new
  // file can be made. An earlier file's mode and owner pass to the new one;
  // a new name gets what the umask allows.
  static std::unique_ptr<ReplacedFile> open(const std::string& path);
  ~ReplacedFile();  // the new text goes unless committed
  ReplacedFile(const ReplacedFile&) = delete;
  ReplacedFile& operator=(const ReplacedFile&) = delete;

  int fd() const { return fd_; }
  // Closes the descriptor and puts the new text under the result's name;
  // throws IoError naming `name`.
  void commit(const std::string& name);

  // Tests turn unnamed files off to try the hidden-name way.
  static void use_unnamed_files(bool use);

 private:
  ReplacedFile(std::string path, int fd, std::string hidden)
      : path_(std::move(path)), fd_(fd), hidden_(std::move(hidden)) {}

  std::string path_;
  int fd_;
  std::string hidden_;  // empty for an unnamed file
};

}  // namespace truss

#endif  // PLATFORM_REPLACED_FILE_H_

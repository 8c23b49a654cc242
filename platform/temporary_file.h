// Temporary files without a name, in the user's temporary folder.
#ifndef PLATFORM_TEMPORARY_FILE_H_
#define PLATFORM_TEMPORARY_FILE_H_

namespace truss {

// A read-write descriptor of a new file that has no name on disk, so it is
// gone when the process ends, however it ends. It is made in TMPDIR when
// that is set and usable, else in /tmp; -1 with errno set when neither can
// hold one.
int open_unnamed_temporary();

}  // namespace truss

#endif  // PLATFORM_TEMPORARY_FILE_H_

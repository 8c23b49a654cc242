// Tests of the error report's shape.
#include "platform/io_error.h"

#include <gtest/gtest.h>

namespace truss {
namespace {

// Pins the report's exact text, with every optional part present and then with none, so a change
// in spacing or line order fails here. The codes 110 and 114 also fix the order of the kinds.
TEST(IoErrorReport, NamesKindFileCodeRoutineAndDetail) {
  IoError error(IoErrorKind::kFileNotFound, "No such file or directory");
  error.file = "DATOS.DAT";
  error.status = 2;
  error.routine = "MAIN";
  error.source = "driver.cc line 12";
  EXPECT_EQ(error.report(),
            "? Error: File not found error in file DATOS.DAT\n"
            "  Error Code 110, Status 2\n"
            "  MAIN, driver.cc line 12\n"
            "  No such file or directory\n");
}

TEST(IoErrorReport, LeavesOutWhatIsNotKnown) {
  IoError error(IoErrorKind::kDataFormat);
  EXPECT_EQ(error.report(), "? Error: Data format\n  Error Code 114\n");
}

// The kinds sampled sit at positions 0, 7, 10 and 17, so an entry dropped before the last one
// shows up.
TEST(IoErrorReport, EveryKindHasItsWords) {
  EXPECT_STREQ(io_error_kind_text(IoErrorKind::kHardData), "Hard data");
  EXPECT_STREQ(io_error_kind_text(IoErrorKind::kDeviceFull), "Device full");
  EXPECT_STREQ(io_error_kind_text(IoErrorKind::kProtectedFile), "Protected file");
  EXPECT_STREQ(io_error_kind_text(IoErrorKind::kBlocking), "Blocking");
}

}  // namespace
}  // namespace truss

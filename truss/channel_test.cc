// Tests of carriage control on each kind of channel and of device names.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "truss/device_name.h"
#include "truss/format.h"
#include "truss/output_channels.h"
#include "truss/screen.h"
#include "truss/string_console.h"

namespace truss {
namespace {

// One statement's worth of records: the format and its values.
struct Statement {
  // The first character a format produces is the carriage control, unless the record continues an
  // open line.
  const char* format;
  std::vector<Value> values;
};

// The list covers a new page, a plain record, two empty records before a line left open by the
// backslash, text that continues that line, double spacing and overprinting. The two values fill
// only two of the five a4 fields, so "m" is followed by seven blanks and nothing more.
const std::vector<Statement> kStatements = {
    {"(1H1)", {}},
    {"(5x,'Nodo ',i3)", {std::int32_t{7}}},
    {"(//,5x,'Las unidades de longitud son : ',\\)", {}},
    {"(5a4)", {"m   ", "    "}},
    {"('0',3x,'doble')", {}},
    {"('+',3x,'encima')", {}},
};

void play(RecordSink& sink) {
  for (const Statement& s : kStatements) Format(s.format).write(s.values, sink);
}

// Of the five blanks in front of "Nodo" four are shown, as the first is the control character. The
// "m" keeps its place because it continues an open line and is no control character.
TEST(CarriageControl, ScreenHidesTheControlCharacterAndOwesTheLineEnd) {
  StringConsole console("");
  Screen screen(console);
  play(screen);
  // The end of the last line is owed until something follows it. Without this call the text would
  // stop after "encima".
  screen.finish_line();
  // "1" is a fresh line without any form-feed bytes; "0" leaves one empty
  // line; "+" returns to the start of the line.
  EXPECT_EQ(console.screen(),
            "\n"
            "    Nodo   7\n"
            "\n"
            "\n"
            "    Las unidades de longitud son : m       \n"
            "\n"
            "   doble\r   encima\n");
}

TEST(CarriageControl, ScreenTypingFollowsOpenAndEndedPrompts) {
  StringConsole console("");
  Screen screen(console);
  Format("(5x,'Nodo ',i3,' : ')").write(std::vector<Value>{std::int32_t{1}}, screen);
  screen.before_typing();  // an ended prompt: typing goes on the next line
  screen.after_typing();
  Format("(5x,'OPCION : ',\\)").write(std::vector<Value>{}, screen);
  screen.before_typing();  // an open prompt: typing stays on its line
  screen.after_typing();
  Format("(5x,'fin')").write(std::vector<Value>{}, screen);
  screen.finish_line();
  // Two line ends follow the first prompt, one to leave its line and one for the typed line. The
  // open prompt has only the second.
  EXPECT_EQ(console.screen(), "    Nodo   1 : \n\n    OPCION : \n    fin\n");
}

TEST(CarriageControl, DiskFileKeepsTheControlCharacterAndEndsWithCrLf) {
  // The process id keeps runs at the same time from writing the same file.
  std::string path = ::testing::TempDir() + "carriage_control_" + std::to_string(::getpid()) + ".res";
  {
    auto file = open_file_output(path, "carriage_control.res");
    play(*file);
    file->close();
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  // The control characters "0" and "+" stay in the text and move nothing, so there is no extra
  // empty line and no return to the line's start.
  EXPECT_EQ(bytes.str(),
            "1\r\n"
            "     Nodo   7\r\n"
            "\r\n"
            "\r\n"
            "     Las unidades de longitud son : m       \r\n"
            "0   doble\r\n"
            "+   encima\r\n");
  std::remove(path.c_str());
}

TEST(CarriageControl, PrinterGetsARealFormFeed) {
  std::string printed;
  bool closed = false;
  auto printer = open_device_output(
      "prn", true, [&](std::string_view bytes, bool at_close) {
        printed.append(bytes);
        // `closed` stays true once set, so the order of the calls does not matter, only that one
        // of them came at the close.
        closed = closed || at_close;
      });
  play(*printer);
  printer->close();
  EXPECT_TRUE(closed);
  // The text differs from the screen's in its first byte alone, the form feed. Here close()
  // supplies the last line end, as no finish_line is called.
  EXPECT_EQ(printed,
            "\f\n"
            "    Nodo   7\n"
            "\n"
            "\n"
            "    Las unidades de longitud son : m       \n"
            "\n"
            "   doble\r   encima\n");
}

TEST(DeviceName, MatchesByTheShortNameRule) {
  struct Case {
    const char* name;
    Device device;
  };
  // Case, trailing blanks, a colon and an extension do not count, so "Con.txt" is the console.
  // What is left must match in full: "users" and "prn1" are no devices.
  const Case cases[] = {
      {"USER", Device::kConsole},      {"user                ", Device::kConsole},
      {"con:", Device::kConsole},      {"Con.txt", Device::kConsole},
      {"prn", Device::kPrinter},       {"PRN.DAT", Device::kPrinter},
      {"lpt1", Device::kPrinter},      {"line", Device::kAuxiliary},
      {"err", Device::kErrorOutput},   {"users", Device::kNone},
      {"prn1", Device::kNone},         {"datos.dat", Device::kNone},
      {"", Device::kNone},             {"USERX.DAT", Device::kNone},
  };
  for (const Case& c : cases) EXPECT_EQ(device_of(c.name), c.device) << c.name;
}

}  // namespace
}  // namespace truss

#include "truss/io_error.h"
#include "truss/scratch_file.h"

namespace truss {
namespace {

TEST(ScratchFile, GivesBackItsRecordsInOrderAfterARewind) {
  ScratchFile file;
  // Only the first number changes from record to record, which tells the records apart; the last
  // one shows that a block came back to its end.
  std::int32_t numbers[4] = {1, 2, 3, 4};
  float matrix[2] = {0.5f, -2.0f};
  for (int member = 0; member < 3; ++member) {
    numbers[0] = member;
    // The two blocks make one record, and the reader below asks for them with the same sizes and
    // in the same order.
    const std::span<const std::byte> blocks[] = {std::as_bytes(std::span(numbers)),
                                                 std::as_bytes(std::span(matrix))};
    file.write_record(blocks);
  }
  file.rewind();
  for (int member = 0; member < 3; ++member) {
    // Cleared for each record, so that values left from the one before cannot pass the checks.
    std::int32_t read_numbers[4] = {};
    float read_matrix[2] = {};
    const std::span<std::byte> blocks[] = {std::as_writable_bytes(std::span(read_numbers)),
                                           std::as_writable_bytes(std::span(read_matrix))};
    file.read_record(blocks);
    EXPECT_EQ(read_numbers[0], member);
    EXPECT_EQ(read_numbers[3], 4);
    EXPECT_EQ(read_matrix[1], -2.0f);
  }
  std::int32_t more[4];
  const std::span<std::byte> past_the_end[] = {std::as_writable_bytes(std::span(more))};
  // Three records were written and three read, so a fourth read must throw and not return with
  // `more` unfilled.
  EXPECT_THROW(file.read_record(past_the_end), IoError);
}

}  // namespace
}  // namespace truss

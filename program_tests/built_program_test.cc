// The built programs from a shell pipe: exit status and standard error.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "draw/drawing.h"

namespace {

// Whether this build makes drawings: it does where cairo was found.
bool drawings_made() { return draw::path_refusal("x.png").empty(); }

// A one-node problem without members, for whichever program.
// One node held in every direction: nothing to solve, and no mechanism.
const std::string kTinyPlane = "T\nm\nkN\n1\n0\n1 0 0\n1\n1 1 1 0\n0\n1\n0\n";
const std::string kTinySpace = "T\nm\nkN\n1\n0\n1 0 0 0\n0\n0\n0\n";

// A status of -1 means that the command did not exit by itself, so it can never equal a real exit
// status.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// A file that cannot be opened gives an empty string and no error; the wait for the print
// command's pid file relies on that. Binary mode keeps CR LF as it is.
std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Runs `program` in `folder` with `typed` on its standard input and
// `words` (quoted for the shell) on its command line.
Outcome run(const std::string& program, const std::filesystem::path& folder,
            const std::string& typed, const std::string& words = "") {
  // The temporary stream closes at the end of this statement, so the shell finds the whole input
  // on disk.
  std::ofstream(folder / "typed.txt", std::ios::binary) << typed;
  // The quotes keep paths with spaces whole, while `words` goes in bare and is split by the shell:
  // "datos.dat --help" arrives as two arguments.
  std::string command = "cd '" + folder.string() + "' && '" + program + "' " + words +
                        " < typed.txt > out.txt 2> err.txt";
  int raw = std::system(command.c_str());
  // system() returns a wait status, not an exit status, and WEXITSTATUS means something only after
  // WIFEXITED has said yes.
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(folder / "out.txt"),
          slurp(folder / "err.txt")};
}

class BuiltProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process number and the test's name keep tests that run at the same time in separate
    // folders. Process numbers are reused, so SetUp clears the folder before it makes it.
    folder_ = std::filesystem::path(::testing::TempDir()) /
              ("built_" + std::to_string(::getpid()) + "_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path folder_;
};

TEST_F(BuiltProgram, BothStopWithTheStopMessageAndStatusZero) {
  for (const char* program : {PLANTR_PATH, SPACTR_PATH}) {
    const bool plane = std::string(program) == PLANTR_PATH;
    // Everything is typed, data included: "t" takes them from the keyboard and "p" sends the
    // results to the screen. The node has two coordinates for the plane program and three for the
    // space one.
    Outcome o = run(
        program, folder_,
        "t\np\nT\nm\nkN\n1\n0\n" + std::string(plane ? "0 0\nn\nn\n1\n1 1 1 0\nn\n0\nn\n1\n0\nn\n"
                                                     : "0 0 0\nn\nn\n1\n1 1 1 1\nn\n0\nn\n0\nn\n"));
    EXPECT_EQ(o.status, 0) << program << o.err;
    EXPECT_EQ(o.err, "");
    EXPECT_NE(o.out.find("\nStop - Program terminated.\n"), std::string::npos);
    // Not a terminal: no escape bytes from the credits screen.
    EXPECT_EQ(o.out.find('\x1b'), std::string::npos);
  }
}

TEST_F(BuiltProgram, AMissingDataFileIsReportedWithNonZeroStatus) {
  Outcome o = run(PLANTR_PATH, folder_, "a\nno_existe.dat\np\n");
  EXPECT_NE(o.status, 0);
  // rfind() with position 0 can match only at the very start, so this asks for a prefix; the other
  // tests use the same form.
  EXPECT_EQ(o.err.rfind("? Error: File not found error in file no_existe.dat\n", 0), 0u) << o.err;
}

TEST_F(BuiltProgram, AFullDeviceIsReported) {
  std::ofstream(folder_ / "d.dat") << kTinySpace;
  // /dev/full opens like any file and refuses each write for lack of space, so the failure comes
  // after the name has been accepted.
  Outcome o = run(SPACTR_PATH, folder_, "a\nd.dat\na\n/dev/full\n");
  EXPECT_NE(o.status, 0);
  EXPECT_EQ(o.err.rfind("? Error: Device full error in file /dev/full\n", 0), 0u) << o.err;
}

TEST_F(BuiltProgram, TheResultFileStartsWithTheNewPageLine) {
  std::ofstream(folder_ / "d.dat") << kTinyPlane;
  Outcome o = run(PLANTR_PATH, folder_, "a\nd.dat\na\nr.res\n");
  ASSERT_EQ(o.status, 0) << o.err;
  // The new-page control character "1" stands alone on the first line; the blank before the title
  // T is the control character of the next line.
  EXPECT_EQ(slurp(folder_ / "r.res").rfind("1\r\n T", 0), 0u);
}

TEST_F(BuiltProgram, APrinterWithoutPrintCommandIsOffline) {
  std::ofstream(folder_ / "d.dat") << kTinyPlane;
  std::string program = PLANTR_PATH;
  // The empty search path is given to the program alone, through env; the program still starts
  // because the shell is told its full path. The status of a pipeline is that of its last command,
  // here the program.
  int raw = std::system(("cd '" + folder_.string() +
                         "' && printf 'a\\nd.dat\\ni\\n' | "
                         "env PATH=/nonexistent '" +
                         program + "' >/dev/null 2> err.txt")
                            .c_str());
  EXPECT_NE(WEXITSTATUS(raw), 0);
  EXPECT_EQ(slurp(folder_ / "err.txt").rfind("? Error: Device offline error in file prn\n", 0), 0u);
}

TEST_F(BuiltProgram, ThePrinterGetsTheRecordsThroughThePrintCommand) {
  std::ofstream(folder_ / "d.dat") << kTinyPlane;
  std::filesystem::create_directories(folder_ / "bin");
  std::ofstream(folder_ / "bin" / "lp") << "#!/bin/sh\ncat > \"$(dirname \"$0\")/printed\"\n";
  std::filesystem::permissions(folder_ / "bin" / "lp", std::filesystem::perms::owner_all);
  std::string program = PLANTR_PATH;
  // $PWD is expanded after the cd and so names the test's folder. The system folders stay on the
  // path because the script needs cat and dirname.
  int raw = std::system(("cd '" + folder_.string() +
                         "' && printf 'a\\nd.dat\\ni\\n' | "
                         "env PATH=\"$PWD/bin:/usr/bin:/bin\" '" +
                         program + "' >/dev/null")
                            .c_str());
  EXPECT_EQ(WEXITSTATUS(raw), 0);
  std::string printed = slurp(folder_ / "bin" / "printed");
  // On the printer the new page is a form feed on a line of its own, and the title line is filled
  // to 80 columns: T and 79 blanks.
  EXPECT_EQ(printed.rfind("\f\n" + std::string("T") + std::string(79, ' ') + "\n", 0), 0u)
      << printed;
}

struct Program {
  const char* path;
  std::string name;
};
// KOVA answers help, version and wrong options like the others but is left out of the tests that
// run an analysis.
const Program kPrograms[] = {
    {PLANTR_PATH, "PLANTR"}, {SPACTR_PATH, "SPACTR"}, {DERIZ_PATH, "DERIZ"}, {KOVA_PATH, "KOVA"}};

TEST_F(BuiltProgram, HelpAndVersionAnswerWithoutStartingTheProgram) {
  for (const Program& p : kPrograms) {
    // The last form has the option after a file name: help must win wherever it stands on the
    // line.
    for (const char* help : {"--help", "-h", "datos.dat --help"}) {
      // The typed "t" would answer the first question of the dialogue, so a program that started
      // it would show the prompt that is looked for below.
      Outcome o = run(p.path, folder_, "t\n", help);
      EXPECT_EQ(o.status, 0) << p.name << " " << help;
      EXPECT_EQ(o.err, "");
      EXPECT_EQ(o.out.rfind("Uso: " + p.name + " [opción]", 0), 0u) << o.out;
      for (const char* part : {"\n  -h, --help ", "\n      --version ", "\nEstado de salida:\n",
                               "\n  0  fin normal\n", "\n  1  "}) {
        EXPECT_NE(o.out.find(part), std::string::npos) << p.name << ": " << part;
      }
      EXPECT_NE(o.out.find("\nManual: man " + p.name + "\n"), std::string::npos) << o.out;
      EXPECT_EQ(o.out.find("Entrada de datos por"), std::string::npos);
    }
    Outcome o = run(p.path, folder_, "t\n", "--version");
    EXPECT_EQ(o.status, 0) << p.name;
    EXPECT_EQ(o.out, p.name + " " KOVA_VERSION "\n");
    EXPECT_EQ(o.err, "");
  }
}

TEST_F(BuiltProgram, OutputThatCannotBeWrittenEndsTheRunWithItsReport) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  for (const Program& p : kPrograms) {
    if (p.name == "KOVA") continue;
    // The folder is shared by all programs of the loop, so each example replaces the one before.
    std::filesystem::copy_file(std::filesystem::path(EXAMPLES_DIR) / (p.name + ".DAT"),
                               folder_ / "d.dat",
                               std::filesystem::copy_options::overwrite_existing);
    struct Case {
      std::string words;
      std::string typed;
      std::string report;  // its first line
    };
    // The report names the device by the way it was reached: "-" for standard output in a batch
    // run or help, USER for the screen of the dialogue.
    const Case cases[] = {
        {"--lote d.dat -", "", "? Error: Device full error in file -\n"},
        {"--lote d.dat", "", "? Error: Device full error in file -\n"},
        // The report is lost before the JSON is written.
        {"--lote --json r.json d.dat", "", "? Error: Device full error in file -\n"},
        {"--help", "", "? Error: Device full error in file -\n"},
        {"", "a\nd.dat\np\n", "? Error: Device full error in file USER\n"},
    };
    for (const Case& c : cases) {
      std::ofstream(folder_ / "typed.txt", std::ios::binary) << c.typed;
      // The command is built here because run() sends standard output to a file, and this test
      // needs it on the full device.
      const std::string command = "cd '" + folder_.string() + "' && '" + p.path + "' " + c.words +
                                  " < typed.txt > /dev/full 2> err.txt";
      const int raw = std::system(command.c_str());
      const std::string label = p.name + " " + c.words;
      EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1) << label;
      // The loop below drops one note at a time, up to the line end after its text. In "\n
      // AB\n? Error" that line end is at index 7, so 8 characters go and the error report moves to
      // the front.
      std::string err = slurp(folder_ / "err.txt");
      // The console's notes of the run come first (a report made from double
      // precision, fields of asterisks), each a blank line and an indented one.
      while (err.rfind("\n    ", 0) == 0) err.erase(0, err.find('\n', 1) + 1);
      // 28 is the system's number for "no space left on device" on Linux, which the report passes
      // on.
      EXPECT_EQ(err.rfind(c.report + "  Error Code 108, Status 28\n", 0), 0u) << label << "\n"
                                                                              << err;
      EXPECT_NE(err.find("  No queda espacio en el dispositivo\n"), std::string::npos) << err;
      EXPECT_FALSE(std::filesystem::exists(folder_ / "r.json")) << label;
    }
  }
}

TEST_F(BuiltProgram, TheAnalysisProgramsTellTheirExitStatusesAndBlankNames) {
  for (const Program& p : kPrograms) {
    if (p.name == "KOVA") continue;
    Outcome o = run(p.path, folder_, "", "--help");
    EXPECT_NE(o.out.find("\n  2  la estructura es un mecanismo"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("\n  " + p.name + " datos.dat resultados.res\n"), std::string::npos);
    EXPECT_NE(o.out.find("./-nombre"), std::string::npos);
  }
}

TEST_F(BuiltProgram, UnknownOptionsAreRefusedOnOneLineWithStatusOne) {
  for (const Program& p : kPrograms) {
    // Besides unknown names, these are a bare "--", a value given to an option that takes none,
    // and letters run together after -h; none may be taken for a help request.
    for (const char* word : {"-x", "--ayuda", "--", "--help=si", "-hx"}) {
      Outcome o = run(p.path, folder_, "t\np\n", std::string("'") + word + "'");
      EXPECT_EQ(o.status, 1) << p.name << " " << word;
      EXPECT_EQ(o.out, "") << p.name << " " << word;
      EXPECT_EQ(o.err.rfind(p.name + ": ", 0), 0u) << o.err;
      // The first line end must also be the last character, so the message is exactly one line.
      EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << o.err;
      // For this word the option itself is known and only its value is wrong, so the message need
      // not quote the whole word.
      if (std::string(word) != "--help=si") {
        EXPECT_NE(o.err.find(std::string("\"") + word + "\""), std::string::npos) << o.err;
      }
    }
  }
}

// The files of a folder with their bytes.
std::map<std::string, std::string> entries(const std::filesystem::path& folder) {
  // The map is sorted by name, so two snapshots compare equal whatever order the folder is listed
  // in, and an added, lost or changed file makes them differ.
  std::map<std::string, std::string> all;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    all[entry.path().filename()] = slurp(entry.path());
  }
  return all;
}

// A program started with pipes on its standard input and output.
struct Child {
  pid_t pid;
  int typed;   // write end of its input
  int screen;  // read end of its output
};

// The caller must wait for the process and close both descriptors. Standard error shares the
// output pipe, so wait_for_text() sees messages as well as prompts.
Child start(const std::string& program, const std::filesystem::path& folder) {
  int in[2];
  int out[2];
  EXPECT_EQ(::pipe(in), 0);
  EXPECT_EQ(::pipe(out), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(in[0], STDIN_FILENO);
    ::dup2(out[1], STDOUT_FILENO);
    ::dup2(out[1], STDERR_FILENO);
    ::close(in[1]);
    ::close(out[0]);
    // execl() returns only on failure. _exit() then ends the copy of the test process at once,
    // without running its exit handlers or writing its buffered output a second time.
    if (::chdir(folder.c_str()) == 0) ::execl(program.c_str(), program.c_str(), nullptr);
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  // The parent has closed the child's ends by now; with the write end still open here, reading
  // would not meet the end of the output when the child stops.
  return {pid, in[1], out[0]};
}

// Reads the child's output until `text` has come (or a few seconds passed).
bool wait_for_text(const Child& child, const std::string& text) {
  // All output is kept, so a text that arrives split over two reads is still found.
  std::string seen;
  char buffer[4096];
  while (seen.find(text) == std::string::npos) {
    pollfd ready{child.screen, POLLIN, 0};
    // The limit of 5000 ms is for each wait, not for the whole: every new piece of output starts
    // it again.
    if (::poll(&ready, 1, 5000) <= 0) return false;
    const ssize_t n = ::read(child.screen, buffer, sizeof buffer);
    if (n <= 0) return false;
    seen.append(buffer, static_cast<std::size_t>(n));
  }
  return true;
}

TEST_F(BuiltProgram, ASignalWhileTheReportIsWrittenLeavesTheEarlierResultFile) {
  const std::string earlier = "1\r\n Corrida anterior\r\n";
  std::ofstream(folder_ / "r.res", std::ios::binary) << earlier;
  const auto before = entries(folder_);
  for (const char* program : {PLANTR_PATH, SPACTR_PATH, DERIZ_PATH}) {
    for (int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
      Child child = start(program, folder_);
      // The answers stop short of the title and the pipe stays open, so the child is held at that
      // prompt, with neither data nor end of input, until the signal comes.
      const std::string typed = "t\na\nr.res\n";
      ASSERT_EQ(::write(child.typed, typed.data(), typed.size()),
                static_cast<ssize_t>(typed.size()));
      // The title prompt comes after the result file is open.
      EXPECT_TRUE(wait_for_text(child, "corrida")) << program;
      ::kill(child.pid, signal_number);
      int status = 0;
      ASSERT_EQ(::waitpid(child.pid, &status, 0), child.pid);
      ::close(child.typed);
      ::close(child.screen);
      // The process must die of the signal itself, so that a shell sees it as interrupted; an
      // ordinary exit with some status would not pass.
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number)
          << program << " " << signal_number;
      // Comparing the whole folder also shows that no temporary file of the unfinished report
      // stays behind.
      EXPECT_EQ(entries(folder_), before) << program << " " << signal_number;
    }
  }
}

TEST_F(BuiltProgram, DashedNamesAreStillFileNamesForBlankAnswers) {
  std::ofstream(folder_ / "-d.dat") << kTinyPlane;
  // Without "./" the first word would be read as an option. In the dialogue "-" is an ordinary
  // file name, unlike in a batch run, where it means standard output.
  Outcome o = run(PLANTR_PATH, folder_, "a\n\na\n\n", "./-d.dat -");
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(slurp(folder_ / "-").rfind("1\r\n T", 0), 0u);
}

TEST_F(BuiltProgram, TheScreenIsUpToDateWhileThePrintCommandRuns) {
  std::ofstream(folder_ / "d.dat") << kTinyPlane;
  std::filesystem::create_directories(folder_ / "bin");
  // exec turns the script into sleep under the same process number, so the number in the file is
  // the one to kill.
  std::ofstream(folder_ / "bin" / "lp")
      << "#!/bin/sh\necho $$ > \"$(dirname \"$0\")/pid\"\nexec sleep 30\n";
  std::filesystem::permissions(folder_ / "bin" / "lp", std::filesystem::perms::owner_all);
  // The path is copied because setenv() may invalidate what getenv() returned. The child takes its
  // environment when it is forked, so the old value can be put back right after start().
  const std::string saved = std::getenv("PATH");
  ::setenv("PATH", ((folder_ / "bin").string() + ":/usr/bin:/bin").c_str(), 1);
  Child child = start(PLANTR_PATH, folder_);
  ::setenv("PATH", saved.c_str(), 1);
  const std::string typed = "a\nd.dat\ni\n";
  ASSERT_EQ(::write(child.typed, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
  // The last prompt shows while the printer still has the report.
  EXPECT_TRUE(wait_for_text(child, "Las unidades de fuerza son : "));
  std::string pid;
  // At most 500 waits of 10 ms, about 5 seconds; until the script has written its number slurp()
  // gives an empty string.
  for (int i = 0; i < 500 && pid.empty(); ++i) {
    ::usleep(10000);
    pid = slurp(folder_ / "bin" / "pid");
  }
  ASSERT_FALSE(pid.empty());
  ::kill(std::stoi(pid), SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(child.pid, &status, 0), child.pid);
  ::close(child.typed);
  ::close(child.screen);
  // Killing the print command makes printing fail, which the program must report with status 1 and
  // not take for success.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
}

// Runs `program` in `folder` on a new terminal, typing `typed`, and gives
// back all the terminal showed.
std::string run_on_terminal(const std::string& program, const std::filesystem::path& folder,
                            const std::string& typed) {
  // A pseudo-terminal makes the program believe it has a screen. O_NOCTTY keeps it from becoming
  // the test's own controlling terminal, and the other side can be opened only after grantpt() and
  // unlockpt().
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  EXPECT_GE(master, 0);
  EXPECT_EQ(::grantpt(master), 0);
  EXPECT_EQ(::unlockpt(master), 0);
  // ptsname() may return a static buffer, so the name is copied before the fork.
  const std::string slave = ::ptsname(master);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setsid();
    // Opened after setsid(), when the child leads a session without a terminal, this one becomes
    // its controlling terminal.
    const int fd = ::open(slave.c_str(), O_RDWR);
    ::dup2(fd, STDIN_FILENO);
    ::dup2(fd, STDOUT_FILENO);
    ::dup2(fd, STDERR_FILENO);
    if (::chdir(folder.c_str()) == 0) ::execl(program.c_str(), program.c_str(), nullptr);
    ::_exit(127);
  }
  // All answers are typed ahead; the terminal holds them until the program asks.
  EXPECT_EQ(::write(master, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
  std::string shown;
  char buffer[4096];
  // The output is drained before waiting for the process: a child blocked on a full terminal
  // buffer would never end.
  for (;;) {
    pollfd ready{master, POLLIN, 0};
    if (::poll(&ready, 1, 5000) <= 0) break;
    const ssize_t n = ::read(master, buffer, sizeof buffer);
    if (n <= 0) break;  // EIO once the program has ended
    shown.append(buffer, static_cast<std::size_t>(n));
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(master);
  return shown;
}

TEST_F(BuiltProgram, TextFromADataFileNeverDrivesTheTerminal) {
  const std::pair<const char*, const char*> programs[] = {
      {PLANTR_PATH, "PLANTR.DAT"}, {SPACTR_PATH, "SPACTR.DAT"}, {DERIZ_PATH, "DERIZ.DAT"}};
  for (const auto& [program, name] : programs) {
    std::istringstream sample(slurp(std::filesystem::path(EXAMPLES_DIR) / name));
    std::vector<std::string> lines;
    for (std::string line; std::getline(sample, line);) lines.push_back(line);
    // A window title, a screen clear and blinking in the title, a colour
    // in a unit name.
    lines[0] = "Titulo\x1b]0;HOLA\x07\x1b[2J\x1b[5m";
    // The bytes C2 9B are UTF-8 for the single control character that some terminals take as ESC
    // and "[" together; it must come out as "?".
    lines[1] = "\x1b[31mm\xc2\x9b";
    // The lambda refers to `lines`, so the second call writes the data with the node count spoiled
    // below.
    const auto write_data = [&] {
      std::ofstream data(folder_ / "d.dat", std::ios::binary);
      for (const std::string& line : lines) data << line << "\n";
    };
    write_data();
    const std::string shown = run_on_terminal(program, folder_, "a\nd.dat\np\n");
    // The characters stay visible but harmless to the screen: ESC shows as an arrow and the bell
    // as a dot, with the rest of each sequence as plain text.
    EXPECT_NE(shown.find("Titulo←]0;HOLA•←[2J←[5m"), std::string::npos) << name << shown;
    EXPECT_NE(shown.find("←[31mm?"), std::string::npos) << name;
    EXPECT_NE(shown.find("Stop - Program terminated."), std::string::npos) << name;
    for (const char* sequence : {"\x1b]", "\x07", "\x1b[5m", "\x1b[31m", "\xc2\x9b"}) {
      EXPECT_EQ(shown.find(sequence), std::string::npos) << name << " " << sequence;
    }
    // A value in an error report, on the error output.
    lines[3] =
        "4\xc2\x9b"
        "2J";
    // The literal above is in two parts because a hexadecimal escape takes all hex digits that
    // follow: \x9b and 2 written together would be read as one number.
    write_data();
    const std::string report = run_on_terminal(program, folder_, "a\nd.dat\np\n");
    EXPECT_NE(report.find("? Error: Data format error in file d.dat"), std::string::npos) << report;
    EXPECT_NE(report.find("\"4?2J\""), std::string::npos) << report;
    EXPECT_EQ(report.find("\xc2\x9b"), std::string::npos) << name;
  }
  // The result file keeps the bytes as read.
  std::ofstream(folder_ / "d.dat", std::ios::binary)
      << "\x1b[2J\x07\nm\nkN\n1\n0\n1 0 0 0\n1\n1 1 1 1\n0\n0\n";
  Outcome o = run(SPACTR_PATH, folder_, "a\nd.dat\na\nr.res\n");
  EXPECT_EQ(o.status, 0) << o.err;
  // Only what goes to a terminal is changed; in a file the same title must keep its escape and
  // bell bytes.
  EXPECT_EQ(slurp(folder_ / "r.res").rfind("1\r\n \x1b[2J\x07 ", 0), 0u);
}

TEST_F(BuiltProgram, ThePicturesInDocsAreWhatTheProgramsDrawToday) {
  if (!drawings_made()) GTEST_SKIP() << "este programa se compiló sin cairo: no hace dibujos";
  const std::filesystem::path source = PROJECT_SOURCE_DIR;
  for (const auto& [path, name] :
       {std::pair{PLANTR_PATH, "PLANTR"}, std::pair{SPACTR_PATH, "SPACTR"},
        std::pair{DERIZ_PATH, "DERIZ"}}) {
    const std::string picture = std::string(name) + ".png";
    const std::string data = (source / "examples" / (std::string(name) + ".DAT")).string();
    // The data path is quoted for the shell, since the source folder may have blanks in its name.
    Outcome o = run(path, folder_, "", "--lote --dibujo " + picture + " '" + data + "' r.res");
    ASSERT_EQ(o.status, 0) << name << o.err;
    // EXPECT_TRUE on the comparison keeps a failure from printing the bytes of two pictures, as
    // EXPECT_EQ would.
    EXPECT_TRUE(slurp(folder_ / picture) == slurp(source / "docs" / picture))
        << picture << " differs from what " << name << " draws today: run docs/make_pictures.sh";
  }
}

// Each program makes its drawings itself: copied alone it draws. A build
// made without cairo refuses the drawing instead, naming the package, and
// touches nothing; every other run goes on.
TEST_F(BuiltProgram, AProgramCopiedAloneDrawsOrSaysWhatTheBuildLacks) {
  const std::filesystem::path source = PROJECT_SOURCE_DIR;
  const std::string data = (source / "examples" / "PLANTR.DAT").string();
  const std::filesystem::path alone = folder_ / "solo" / "PLANTR";
  std::filesystem::create_directories(alone.parent_path());
  // The copy sits in a folder of its own, so a helper program or file looked for beside the
  // executable would not be found.
  std::filesystem::copy_file(PLANTR_PATH, alone);
  std::ofstream(folder_ / "r.res", std::ios::binary) << "earlier";

  Outcome o = run(alone.string(), folder_, "", "--lote --dibujo p.png '" + data + "' r.res");
  if (drawings_made()) {
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(slurp(folder_ / "p.png"), slurp(source / "docs" / "PLANTR.png"));
    EXPECT_EQ(slurp(folder_ / "r.res"), slurp(source / "examples" / "PLANTR.RES"));
  } else {
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err, "PLANTR: " + draw::path_refusal("p.png") + "\n");
    EXPECT_NE(o.err.find("libcairo2-dev"), std::string::npos) << o.err;
    // The refusal must come before the report is opened for writing: the earlier r.res is still
    // whole although the analysis itself could have run.
    EXPECT_EQ(slurp(folder_ / "r.res"), "earlier");
    EXPECT_FALSE(std::filesystem::exists(folder_ / "p.png"));
  }

  // This run asks for no drawing, so it must succeed in both kinds of build and replace r.res with
  // the recorded report.
  o = run(alone.string(), folder_, "", "--lote --json m.json '" + data + "' r.res");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(slurp(folder_ / "r.res"), slurp(source / "examples" / "PLANTR.RES"));
}

}  // namespace

// Opening channels on names.
#include "channels/io_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "channels/input_channels.h"
#include "channels/output_channels.h"
#include "platform/device_name.h"
#include "platform/io_error.h"
#include "platform/printer.h"
#include "platform/system_error.h"

namespace truss {
namespace {

// Keeps the channels of a run by unit number and decides from a name what a unit becomes:
// keyboard, screen, printer, serial port, error output or disk file. Opening settles the name
// first, then empties the slot and builds the channel, so a device or file that cannot be opened
// leaves the unit empty. input(), output() and scratch() later give the channel back or throw. An
// output file is compared with the remembered identity of the input file before it is opened.
// IoScope sets g_current, which io() dereferences unchecked, so a scope must be alive whenever a
// statement runs.
IoSystem* g_current = nullptr;

// The result is a view into the argument. Blanks inside a name stay, and a name of nothing but
// blanks comes out empty, which resolve_name() takes as no name.
std::string_view trimmed(std::string_view name) {
  while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) {
    name.remove_prefix(1);
  }
  while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) {
    name.remove_suffix(1);
  }
  return name;
}

// Names the file at once, because the failing unit's slot may be empty by the time unit_name() is
// asked for it.
IoError error_on(IoErrorKind kind, const std::string& name, std::string detail) {
  IoError error(kind, std::move(detail));
  error.file = name;
  return error;
}

}  // namespace

IoSystem::IoSystem(Console& console, const std::vector<std::string>& arguments)
    : console_(console), screen_(console) {
  keyboard_ = open_keyboard_input(screen_, "USER");
  screen_output_ = open_screen_output(screen_, "USER");
  // Command-line words serve blank file names, one each, split at blanks
  // and commas.
  for (const std::string& argument : arguments) {
    // "a.dat,b.res" gives two spare names; separators in a row give no empty one.
    std::string word;
    for (char c : argument) {
      if (c == ' ' || c == ',' || c == '\t') {
        if (!word.empty()) spare_names_.push_back(word);
        word.clear();
      } else {
        word += c;
      }
    }
    if (!word.empty()) spare_names_.push_back(word);
  }
}

IoSystem::~IoSystem() = default;

IoSystem::Unit& IoSystem::slot(int unit) {
  // Usable slots are 1 to 99. Unit 0 is the console, which input() and output() answer before they
  // come here, so opening or closing it throws.
  if (unit <= 0 || unit >= static_cast<int>(units_.size())) {
    throw error_on(IoErrorKind::kFileSystem, "unit " + std::to_string(unit), "No existe ese canal");
  }
  return units_[static_cast<std::size_t>(unit)];
}

std::string IoSystem::resolve_name(int unit, std::string_view name) {
  std::string_view given = trimmed(name);
  if (!given.empty()) return std::string(given);
  // Each word is used up by the blank name it serves, so words go out in the order in which blank
  // names are opened.
  if (!spare_names_.empty()) {
    std::string next = spare_names_.front();
    spare_names_.pop_front();
    return next;
  }
  const std::string prompt = " UNIT " + std::to_string(unit) + "? ";
  for (;;) {
    screen_.record(prompt, false);
    // The answer is a view of the keyboard's record and is copied before returning. An exception
    // from the keyboard also ends the loop.
    std::string_view answer = trimmed(keyboard_->next_record());
    if (!answer.empty()) return std::string(answer);
    screen_.record(" File name missing or blank - Please enter name", true);
  }
}

void IoSystem::open_scratch(int unit) {
  Unit& u = slot(unit);
  // Destroys whatever the unit held, so that it has one kind of channel at a time.
  u = Unit{};
  u.scratch = std::make_unique<ScratchFile>();
}

void IoSystem::open_input(int unit, std::string_view given) {
  std::string name = resolve_name(unit, given);
  Unit& u = slot(unit);
  u = Unit{};
  switch (device_of(name)) {
    case Device::kConsole:
      u.input = open_keyboard_input(screen_, name);
      return;
    case Device::kAuxiliary:
      throw error_on(IoErrorKind::kDeviceOffline, name, "El puerto auxiliar no está disponible");
    case Device::kPrinter:
    case Device::kErrorOutput:
      throw error_on(IoErrorKind::kOperation, name, "Un dispositivo de salida no se puede leer");
    case Device::kNone:
      break;
  }
  u.input = open_file_input(name, name, input_device_, input_inode_);
  // Set after the open has returned, when the identity is filled in. Closing the unit does not
  // clear it, and a later input file replaces it.
  input_file_known_ = true;
}

void IoSystem::open_output(int unit, std::string_view given) {
  std::string name = resolve_name(unit, given);
  Unit& u = slot(unit);
  u = Unit{};
  switch (device_of(name)) {
    case Device::kConsole:
      u.output = open_screen_output(screen_, name);
      return;
    case Device::kPrinter: {
      // Looked up at opening, so a missing command is reported before any results are written.
      std::string command = find_print_command();
      if (command.empty()) {
        throw error_on(IoErrorKind::kDeviceOffline, name,
                       "No hay orden de impresión (lp) instalada");
      }
      // Shared, so that copies of the callback append to one text, which is printed when the
      // channel closes. The callback also holds this, so the channel must not outlive the
      // IoSystem.
      auto spool = std::make_shared<std::string>();
      u.output = open_device_output(
          name, true, [this, spool, command, name](std::string_view bytes, bool at_close) {
            spool->append(bytes);
            if (!at_close) return;
            // The screen is brought up to date before the command may keep us waiting.
            console_.flush();
            print_text(command, *spool, name);
          });
      return;
    }
    case Device::kAuxiliary: {
      // O_NOCTTY keeps the port from becoming the controlling terminal, O_NONBLOCK keeps the open
      // from waiting for a carrier, and O_CLOEXEC keeps the descriptor out of programs started
      // later.
      int fd = ::open("/dev/ttyS0", O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
      if (fd < 0) {
        throw error_on(IoErrorKind::kDeviceOffline, name, "El puerto auxiliar no está disponible");
      }
      auto port = std::shared_ptr<int>(new int(fd), [](int* p) {
        ::close(*p);
        delete p;
      });
      u.output = open_device_output(name, true, [port, name](std::string_view bytes, bool) {
        // A short write counts as a failure just as -1 does.
        if (!bytes.empty() &&
            ::write(*port, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
          throw error_on(IoErrorKind::kDeviceOffline, name, "El puerto auxiliar no responde");
        }
      });
      return;
    }
    case Device::kErrorOutput:
      u.output = open_device_output(
          name, false, [this](std::string_view bytes, bool) { console_.write_error(bytes); });
      return;
    case Device::kNone:
      break;
  }
  // The data being read must never be emptied by naming it as the result.
  struct stat st;
  // stat() follows links, so the data file is recognised under another path too. A name that does
  // not exist yet fails stat() and goes on to be opened.
  if (input_file_known_ && ::stat(name.c_str(), &st) == 0 && st.st_dev == input_device_ &&
      st.st_ino == input_inode_) {
    throw error_on(
        IoErrorKind::kFileInUse, name,
        "El archivo de resultados es el archivo de datos que se está leyendo; no se ha tocado");
  }
  u.output = open_file_output(name, name);
}

void IoSystem::open_output(int unit, std::unique_ptr<OutputChannel> channel) {
  Unit& u = slot(unit);
  u = Unit{};
  u.output = std::move(channel);
}

std::unique_ptr<OutputChannel> IoSystem::exchange_output(int unit,
                                                         std::unique_ptr<OutputChannel> channel) {
  // Throws before anything is swapped. Unit 0 passes this check, but slot() then refuses it.
  output(unit);  // "File not open" for a unit without one
  std::swap(slot(unit).output, channel);
  return channel;
}

void IoSystem::close(int unit) {
  Unit& u = slot(unit);
  // If this throws, the slot is still filled and unit_name() can name the channel in the report.
  if (u.output) u.output->close();
  u = Unit{};
}

InputChannel& IoSystem::input(int unit) {
  if (unit == kConsoleUnit) return *keyboard_;
  Unit& u = slot(unit);
  if (!u.input) {
    throw error_on(IoErrorKind::kFileNotOpen, "unit " + std::to_string(unit),
                   "El canal no está abierto para lectura");
  }
  return *u.input;
}

OutputChannel& IoSystem::output(int unit) {
  if (unit == kConsoleUnit) return *screen_output_;
  Unit& u = slot(unit);
  if (!u.output) {
    throw error_on(IoErrorKind::kFileNotOpen, "unit " + std::to_string(unit),
                   "El canal no está abierto para escritura");
  }
  return *u.output;
}

ScratchFile& IoSystem::scratch(int unit) {
  Unit& u = slot(unit);
  if (!u.scratch) {
    throw error_on(IoErrorKind::kFileNotOpen, "unit " + std::to_string(unit),
                   "El canal no está abierto para registros");
  }
  return *u.scratch;
}

std::string IoSystem::unit_name(int unit) const {
  if (unit == kConsoleUnit) return "USER";
  // Called while an error is being reported, so a bad number gives an empty name instead of a
  // second exception. A scratch unit has an empty name too.
  if (unit <= 0 || unit >= static_cast<int>(units_.size())) return {};
  const Unit& u = units_[static_cast<std::size_t>(unit)];
  if (u.input) return u.input->name();
  if (u.output) return u.output->name();
  return {};
}

IoSystem& io() { return *g_current; }

// Scopes nest like a stack: each puts back the table it found, and system must outlive its scope.
IoScope::IoScope(IoSystem& system) : outer_(g_current) { g_current = &system; }
IoScope::~IoScope() { g_current = outer_; }

}  // namespace truss

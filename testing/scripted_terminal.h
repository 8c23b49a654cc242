// A console for tests: keys come from a script, every screen shown while
// waiting for a key is kept, and commands are recorded instead of run.
//
// A script that runs out of keys throws, so a shell waiting for input
// that the test did not expect fails the test instead of hanging it.
#ifndef TESTING_SCRIPTED_TERMINAL_H_
#define TESTING_SCRIPTED_TERMINAL_H_

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "shell/clock.h"
#include "shell/terminal.h"

namespace kova {

class ScriptedTerminal : public Terminal {
 public:
  struct Command {
    std::string command;
    std::string pause_notice;
    Attribute colour;  // standard pair in force when it was run
  };

  explicit ScriptedTerminal(std::vector<int> keys = {}, bool colours = true)
      : keys_(keys.begin(), keys.end()), colours_(colours) {}

  void add(std::vector<int> keys) { keys_.insert(keys_.end(), keys.begin(), keys.end()); }

  bool can_show_colours() const override { return colours_; }

  void show(const Screen& shown) override { updates_.push_back(shown); }

  int read_key(const Screen& shown) override {
    if (keys_.empty()) throw std::runtime_error("the key script ran out");
    shown_.push_back(shown);
    const int key = keys_.front();
    keys_.pop_front();
    return key;
  }

  void run_command(const char* command, std::string_view pause_notice) override {
    const Attribute colour = watched_ ? watched_->colour().standard() : Attribute{0};
    commands_.push_back(Command{command, std::string(pause_notice), colour});
  }

  // Screens as they stood at each key read, oldest first.
  const std::vector<Screen>& shown() const { return shown_; }
  // Screens shown without waiting for a key, oldest first.
  const std::vector<Screen>& updates() const { return updates_; }
  const std::vector<Command>& commands() const { return commands_; }
  bool script_used_up() const { return keys_.empty(); }

  // The screen whose current colour each command records.
  void watch(const Screen& screen) { watched_ = &screen; }

 private:
  std::deque<int> keys_;
  bool colours_;
  std::vector<Screen> shown_;
  std::vector<Screen> updates_;
  std::vector<Command> commands_;
  const Screen* watched_ = nullptr;
};

// A clock whose minute moves on by one at every reading.
class SteppingClock : public Clock {
 public:
  explicit SteppingClock(LocalTime start) : time_(start) {}
  LocalTime now() const override {
    LocalTime now = time_;
    time_.minute = (time_.minute + 1) % 60;
    return now;
  }

 private:
  mutable LocalTime time_;
};

}  // namespace kova

#endif  // TESTING_SCRIPTED_TERMINAL_H_

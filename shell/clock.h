// The clock behind the date and time in the screen headers.
//
// Screens ask a Clock for the local time when they are drawn; tests hand in
// a clock of their own.
#ifndef SHELL_CLOCK_H_
#define SHELL_CLOCK_H_

#include <string>

namespace kova {

struct LocalTime {
  int year = 2000;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalTime now() const = 0;
};

class SystemClock : public Clock {
 public:
  LocalTime now() const override;
};

// "dd/mm/yyyy".
std::string format_date(const LocalTime& time);
// "hh:mm", the first five characters of "hh:mm:ss".
std::string format_hours_minutes(const LocalTime& time);

}  // namespace kova

#endif  // SHELL_CLOCK_H_

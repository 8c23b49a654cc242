// The system clock and the header's date and time forms.
#include "shell/clock.h"

#include <cstdio>
#include <ctime>

namespace kova {

// Reads the system time as local calendar fields and turns such fields into header text; the
// formatters use only the LocalTime they are given.
LocalTime SystemClock::now() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0: 100 and 0 become 2000 and 1.
  return LocalTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                   local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::string format_date(const LocalTime& time) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d", time.day, time.month, time.year);
  return text;
}

std::string format_hours_minutes(const LocalTime& time) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", time.hour, time.minute);
  return text;
}

}  // namespace kova

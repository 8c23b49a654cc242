// Matching of device names.
#include "platform/device_name.h"

#include <array>
#include <cctype>
#include <utility>

namespace truss {

// Reduces a channel name to its bare stem and looks that up in a short fixed table. The cuts run
// from the outside in, with blanks dropped on both sides of the colon: "con : .txt" becomes "con
// :", then "con", and matches the console.
Device device_of(std::string_view name) {
  std::size_t dot = name.find('.');
  if (dot != std::string_view::npos) name = name.substr(0, dot);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  if (!name.empty() && name.back() == ':') name.remove_suffix(1);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  if (name.empty() || name.size() > 4) return Device::kNone;

  static constexpr std::array<std::pair<std::string_view, Device>, 6> kNames{{
      {"USER", Device::kConsole},
      {"CON", Device::kConsole},
      {"PRN", Device::kPrinter},
      {"LPT1", Device::kPrinter},
      {"LINE", Device::kAuxiliary},
      {"ERR", Device::kErrorOutput},
  }};
  for (const auto& [device_name, device] : kNames) {
    if (device_name.size() != name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < name.size(); ++i) {
      // The cast keeps accented bytes from reaching toupper as negative values, for which its
      // behaviour is undefined.
      if (std::toupper(static_cast<unsigned char>(name[i])) != device_name[i]) {
        same = false;
        break;
      }
    }
    if (same) return device;
  }
  return Device::kNone;
}

}  // namespace truss

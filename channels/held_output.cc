// Holding an output unit's records in memory.
#include "channels/held_output.h"

#include <string_view>

#include "channels/io_system.h"

namespace truss {
namespace {

// Swaps a unit's channel for one that stores its records in memory. HoldOutput keeps the real
// channel and puts it back when it ends; the holding channel, destroyed then, adds its asterisk
// count to the HeldRecords, which must outlive it. write_to() replays the records afterwards.
class HoldingChannel final : public OutputChannel {
 public:
  HoldingChannel(std::string name, HeldRecords& into)
      : OutputChannel(std::move(name)), into_(into) {}
  ~HoldingChannel() override { into_.asterisk_fields += asterisk_fields; }

  void record(std::string_view text, bool ends) override {
    into_.text.append(text);
    into_.records.emplace_back(into_.text.size(), ends);
  }
  void close() override {}

 private:
  HeldRecords& into_;
};

}  // namespace

void HeldRecords::write_to(int unit) const {
  OutputChannel& channel = io().output(unit);
  std::size_t start = 0;
  for (const auto& [end, ends] : records) {
    // Ends are offsets into the joined text: ends 3 and 8 give bytes 0 to 2, then 3 to 7.
    channel.record(std::string_view(text).substr(start, end - start), ends);
    start = end;
  }
  channel.asterisk_fields += asterisk_fields;
}

HoldOutput::HoldOutput(int unit, HeldRecords& into) : unit_(unit) {
  OutputChannel& real = io().output(unit);
  auto holding = std::make_unique<HoldingChannel>(real.name(), into);
  holding->widen_fields = real.widen_fields;
  held_ = io().exchange_output(unit, std::move(holding));
}

HoldOutput::~HoldOutput() { io().exchange_output(unit_, std::move(held_)); }

}  // namespace truss

// The double model's member matrices, kept between the passes over them.
//
// The check passes over every member three times for each load case (the
// refinement's residual, the error bounds' residual, the bounds with the
// results), once more to form the band; forming a member in double costs
// far more than copying what it gave. Where there are further load cases,
// and while the members' numbers take little room, they are kept as formed
// from the first further case on. A single case forms them on every pass:
// the fresh pages the store would take cost it more than the forming (a
// tenth of a millisecond on the default work array's largest problems); a
// large structure too, rather than hold tens of megabytes beside its band.
#ifndef CHECK_MEMBER_STORE_H_
#define CHECK_MEMBER_STORE_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace truss {

struct MemberActions;
struct MemberMatrices;

class MemberStore {
 public:
  MemberStore() = default;
  // A copy keeps none: the model it goes with forms its members again.
  MemberStore(const MemberStore&) {}
  MemberStore& operator=(const MemberStore& other) {
    if (this != &other) *this = MemberStore();
    return *this;
  }
  MemberStore(MemberStore&&) = default;
  MemberStore& operator=(MemberStore&&) = default;

  // The numbers the store holds at most: the default work array's largest
  // problems take a tenth of it.
  static constexpr std::size_t kMostNumbers = std::size_t{1} << 19;

  // Room for `members` members of `ends` equations (from 1), if they fit;
  // else the store keeps none.
  void reserve(std::int32_t members, int ends);
  bool reserved() const { return stride_ != 0; }
  // Whether the store has room for the members (else take and keep do
  // nothing).
  bool keeping() const { return !state_.empty(); }

  // Member l's matrices as a pass that asked for G formed them with
  // `actions`: kept where every number is finite (a member that overflowed
  // takes other paths through the products, with G and without).
  void keep(std::int32_t l, const MemberActions& actions, const MemberMatrices& member,
            const double* g);
  // Member l's matrices, and G where `g` is given, as kept; false where
  // the member is not kept.
  bool take(std::int32_t l, MemberMatrices& member, double* g) const;

  // Before the loads of another case: forgets each member that had actions
  // along it or has them under `now`, whose fixed-end forces change.
  void forget_loaded(const MemberActions& now);

 private:
  int ends_ = 0;
  std::size_t stride_ = 0;             // numbers per member
  std::unique_ptr<double[]> numbers_;  // written before read: left unset
  std::vector<std::int32_t> equations_;
  // Per member: 0 not kept, 1 kept, 2 kept and loaded along its length.
  std::vector<std::uint8_t> state_;
};

}  // namespace truss

#endif  // CHECK_MEMBER_STORE_H_

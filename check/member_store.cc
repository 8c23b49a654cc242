// The member matrices kept between passes.
#include "check/member_store.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "check/double_model.h"
#include "model/action_index.h"
#include "model/element.h"

namespace truss {
namespace {

bool loaded(const MemberActions& actions, std::int32_t l) {
  // A null `rows` is tested first and counts as no member being loaded.
  return actions.rows != nullptr && actions.rows->first(l) != 0;
}

}  // namespace

// Starts afresh on every call: earlier members are dropped even where the new ones don't fit.
// `stride_` stays set then, so reserved() is true while keeping() is false.
void MemberStore::reserve(std::int32_t members, int ends) {
  ends_ = ends;
  const auto n = static_cast<std::size_t>(ends);
  // T, R and G, the fixed-end forces and the length.
  stride_ = 3 * n * n + n + 1;
  const auto count = static_cast<std::size_t>(std::max(members, 0));
  numbers_.reset();
  equations_.clear();
  state_.clear();
  // With 6 ends the stride is 3 * 36 + 6 + 1 = 115, so up to 4558 members fit.
  if (count == 0 || count * stride_ > kMostNumbers) return;
  numbers_ = std::make_unique_for_overwrite<double[]>(count * stride_);
  equations_.resize(count * n);
  state_.assign(count, 0);
}

void MemberStore::keep(std::int32_t l, const MemberActions& actions, const MemberMatrices& member,
                       const double* g) {
  const auto k = static_cast<std::size_t>(l - 1);
  // An `l` of 0 wraps to a huge `k` and is turned away here too.
  if (k >= state_.size() || member.ends != ends_) return;
  const auto n = static_cast<std::size_t>(ends_);
  const std::size_t entries = n * n;
  // With 6 ends: T at 0, R at 36, G at 72, the fixed-end forces at 108, the length at 114. take()
  // reads by the same offsets.
  double* to = numbers_.get() + k * stride_;
  std::copy_n(member.transform, entries, to);
  std::copy_n(member.recovery, entries, to + entries);
  std::copy_n(g, entries, to + 2 * entries);
  std::copy_n(member.fixed_end, n, to + 3 * entries);
  to[3 * entries + n] = member.length;
  if (!std::all_of(to, to + stride_, [](double x) { return std::isfinite(x); })) return;
  std::copy_n(member.equations, n, equations_.data() + k * n);
  // Marked last, so a member not kept before stays at 0 if the finite test fails.
  state_[k] = loaded(actions, l) ? 2 : 1;
}

bool MemberStore::take(std::int32_t l, MemberMatrices& member, double* g) const {
  const auto k = static_cast<std::size_t>(l - 1);
  // On false, `member` and `g` are left untouched.
  if (k >= state_.size() || state_[k] == 0) return false;
  // The member size as a constant, so that the copies are inline.
  with_member_size(ends_, [&]<int N>() {
    constexpr std::size_t n = N, entries = n * n;
    const double* from = numbers_.get() + k * stride_;
    member.ends = N;
    std::copy_n(equations_.data() + k * n, n, member.equations);
    std::copy_n(from, entries, member.transform);
    std::copy_n(from + entries, entries, member.recovery);
    if (g != nullptr) std::copy_n(from + 2 * entries, entries, g);
    std::copy_n(from + 3 * entries, n, member.fixed_end);
    member.length = from[3 * entries + n];
  });
  return true;
}

void MemberStore::forget_loaded(const MemberActions& now) {
  for (std::size_t k = 0; k < state_.size(); ++k) {
    // State 2 goes even if `now` leaves the member bare, since its fixed-end forces hold the old
    // loads. State 1 stays only where `now` adds none.
    if (state_[k] == 2 || loaded(now, static_cast<std::int32_t>(k + 1))) state_[k] = 0;
  }
}

}  // namespace truss

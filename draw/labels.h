// Where texts go so that they do not sit on top of each other: each label
// tries its candidate places in order and takes the first that is free.
#ifndef DRAW_LABELS_H_
#define DRAW_LABELS_H_

#include <vector>

#include "draw/scene.h"
#include "draw/view.h"

namespace draw {

// The page box a text covers (its width estimated from its characters).
Box text_box(const Text& text);

bool overlap(const Box& a, const Box& b);

class LabelPlacer {
 public:
  // Labels stay inside `bounds` (the page) where they can.
  explicit LabelPlacer(const Box& bounds = {0.0, 0.0, 1e300, 1e300}) : bounds_(bounds) {}
  // Keeps labels off a part of the drawing (a node, a support).
  void block(const Box& box) { taken_.push_back(box); }
  // `text` at the first of `places` where it overlaps nothing placed or
  // blocked; where every place is taken, at the one that overlaps least.
  Text place(Text text, const std::vector<Point>& places);

 private:
  Box bounds_;
  std::vector<Box> taken_;
};

}  // namespace draw

#endif  // DRAW_LABELS_H_

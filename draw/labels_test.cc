// The label placer: the geometry it decides by, and what it does when a
// place is taken.
#include "draw/labels.h"

#include <gtest/gtest.h>

namespace draw {
namespace {

Text label(const std::string& words, double angle = 0.0) {
  return Text{{0, 0}, words, 8.0, Anchor::kMiddle, kBlack, angle, false, "valor"};
}

TEST(Labels, TurnedTextsAreTestedAsTheyLie) {
  // Two values along a diagonal member, one beside the other: their boxes
  // on the page overlap, the texts do not.
  Text a = label("-35.36", 45.0);
  Text b = label("-35.36", 45.0);
  a.position = {100, 100};
  b.position = {100 + 8.0, 100 + 8.0};  // 11 points apart, across the text
  EXPECT_TRUE(overlap(box_area(bounds(text_area(a))), box_area(bounds(text_area(b)))));
  EXPECT_FALSE(overlap(text_area(a), text_area(b)));
  b.position = {100 + 8.0, 100 - 8.0};  // along it
  EXPECT_TRUE(overlap(text_area(a), text_area(b)));
  // A member under the text, along it and beside it.
  const Area along = text_area(a);
  EXPECT_TRUE(crosses(along, {80, 120}, {120, 80}, 0.5));
  EXPECT_FALSE(crosses(along, {80 + 9, 120 + 9}, {120 + 9, 80 + 9}, 0.5));
  EXPECT_TRUE(crosses(along, {80 + 9, 120 + 9}, {120 + 9, 80 + 9}, 8.5));
  // A segment that stops short.
  EXPECT_FALSE(crosses(along, {150, 150}, {125, 125}, 0.5));
}

TEST(Labels, TheWidthFollowsTheFont) {
  // Digits are wider than points and minus signs; "m" widest of all.
  EXPECT_GT(text_width("88", 10.0), text_width("-.", 10.0) * 1.5);
  EXPECT_NEAR(text_width("1234", 10.0), 4 * 6.36, 1e-9);
  EXPECT_GT(text_width("kN·m", 8.0, true), text_width("kN·m", 8.0));
  // A character is a letter, not its bytes.
  EXPECT_NEAR(text_width("Δ", 10.0), text_width("A", 10.0) - 0.2, 0.1);
}

TEST(Labels, ATakenPlaceIsNeverSharedAndWhatFindsNoneIsCounted) {
  LabelPlacer placer({0, 0, 200, 200});
  placer.block_line({0, 100}, {200, 100}, 1.0);
  const std::vector<Point> places{{100, 100}, {100, 92}, {100, 108}};
  const auto first = placer.place(label("12.5"), places);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->position.y, 92);  // off the line
  const auto second = placer.place(label("12.5"), places);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->position.y, 108);
  EXPECT_FALSE(placer.place(label("12.5"), places));
  EXPECT_FALSE(placer.place(label("7"), {{100, 100}, {-5, 50}}));  // the line, off the page
  EXPECT_FALSE(placer.place(label("7"), places, false));
  EXPECT_EQ(placer.left_out(), 2);
}

TEST(Labels, AValorWithNoRoomNearGoesFartherOnALeader) {
  LabelPlacer placer({0, 0, 300, 300});
  const Point tail{150, 150};
  // Everything near the tail taken (a leader may cross it).
  placer.block({120, 120, 180, 180});
  // A label standing between the tail and the first far place.
  ASSERT_TRUE(placer.place(label("otro"), {{150, 100}}));
  const auto led = placer.place_led(label("9.281 kN"), tail, {{150, 80}, {230, 150}});
  ASSERT_TRUE(led);
  EXPECT_EQ(led->text.position.x, 230);  // the leader to (150, 80) would cross "otro"
  // The leader ends on the edge of the value's box, and later labels keep
  // off it.
  const Box box = bounds(text_area(led->text));
  EXPECT_NEAR(led->end.x, box.left - 1.0, 1e-9);
  EXPECT_NEAR(led->end.y, 150, 1e-9);
  EXPECT_FALSE(placer.place(label("x"), {{190, 150}}));
  EXPECT_FALSE(placer.place_led(label("y"), tail, {{150, 150}}));
  EXPECT_EQ(placer.left_out(), 2);
}

}  // namespace
}  // namespace draw

// Tests of list-directed input.
#include "truss/list_input.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "truss/io_error.h"

namespace truss {
namespace {

// Records from a list of lines; the end of the list is the end of the data.
class Lines final : public RecordSource {
 public:
  explicit Lines(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  // Hands out each line in turn. The view points into `lines_`, which nothing changes after
  // construction, so it stays valid while this object lives.
  std::string_view next_record() override {
    // Throws without advancing `next_`, so `taken()` counts just the records really handed over.
    if (next_ >= lines_.size()) throw IoError(IoErrorKind::kHardData, "end");
    return lines_[next_++];
  }
  std::size_t taken() const { return next_; }

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
};

struct RealCase {
  std::vector<std::string> lines;
  // Its length also sets how many destinations the read is given, so "1 2 3 4 5" with three
  // entries stops at 3.
  std::vector<float> expected;  // destinations start at -1
  std::size_t records_taken;
};

TEST(ListInput, FillsRealsByTheRules) {
  const RealCase cases[] = {
      {{"1 2 3"}, {1, 2, 3}, 1},
      {{"1,2,3"}, {1, 2, 3}, 1},
      {{"1 , 2 ,3"}, {1, 2, 3}, 1},
      {{"1\t2\t3"}, {1, 2, 3}, 1},
      {{"1,,3"}, {1, -1, 3}, 1},  // null value keeps its place
      {{",2,3"}, {-1, 2, 3}, 1},  // null before the first comma
      {{"1, ,3"}, {1, -1, 3}, 1},
      {{"2*5 7"}, {5, 5, 7}, 1},   // repeat
      {{"2* 7"}, {-1, -1, 7}, 1},  // repeated nulls
      {{"1 2 /"}, {1, 2, -1}, 1},  // slash ends the read
      {{"1/ 2 3"}, {1, -1, -1}, 1},
      {{"1", "", "  ", "2 3"}, {1, 2, 3}, 4},  // line ends separate; empty lines skipped
      {{"1,", "2,3"}, {1, 2, 3}, 2},
      {{"1,", ",3"}, {1, -1, 3}, 2},  // a comma ends each line: null between
      {{"1 2 3 4 5"}, {1, 2, 3}, 1},  // values after the last are ignored
      {{".5 -.25 +3."}, {0.5f, -0.25f, 3}, 1},
      {{"1E3 1.5d-2 2.D+1"}, {1000, 0.015f, 20}, 1},
      {{"1e-60 0 -0"}, {0, 0, 0}, 1},  // below single precision reads as zero
  };
  for (const RealCase& c : cases) {
    Lines source(c.lines);
    // No case reads a -1 from its text, so a -1 left here shows a destination that a null value or
    // a slash skipped.
    std::vector<float> values(c.expected.size(), -1.0f);
    std::vector<ListItem> items;
    // Each item keeps a pointer to its element, so `values` must have its full size before this
    // loop and must not grow after it.
    for (float& v : values) items.push_back(item(v));
    read_list(source, items);
    // Float equality takes -0 and 0 as equal, which lets the "-0" case match its expected 0.
    EXPECT_EQ(values, c.expected) << c.lines[0];
    // The read stops once its last destination is served. A higher count would mean it had fetched
    // a record it did not need.
    EXPECT_EQ(source.taken(), c.records_taken) << c.lines[0];
  }
}

TEST(ListInput, EachReadStartsOnANewRecord) {
  Lines source({"5 7", "9"});
  std::int32_t first = 0;
  std::int32_t second = 0;
  // The "7" left in the first record goes away with this call's scanner; the next call builds a
  // new one, which fetches "9" at once.
  read_list(source, std::vector<ListItem>{item(first)});
  read_list(source, std::vector<ListItem>{item(second)});
  EXPECT_EQ(first, 5);
  EXPECT_EQ(second, 9);
}

TEST(ListInput, MixesIntegersAndReals) {
  Lines source({"3 1.5 -2"});
  std::int32_t node = 0;
  float x = 0;
  float y = 0;
  // The destination picks the rule for the text at its place: "3" is read as an integer, while
  // "-2" needs no point to be a real.
  read_list(source, std::vector<ListItem>{item(node), item(x), item(y)});
  EXPECT_EQ(node, 3);
  EXPECT_EQ(x, 1.5f);
  EXPECT_EQ(y, -2.0f);
}

TEST(ListInput, RefusesWhatIsNotANumberOfItsKind) {
  struct Case {
    // A std::string, not a C string, so that the case with a zero byte keeps both its characters.
    std::string line;
    // Chooses the destination's kind, since "1.5" and "1e3" are refused for integers but are good
    // reals.
    bool integer;
    IoErrorKind kind;
  };
  // The two large integers fail at different checks: 99999999999 passes 2^31 while its digits are
  // being gathered, whereas 2147483648 equals 2^31 and is refused when compared with the largest
  // int32. The last three fail on the repeat count, which must be unsigned digits with a value of
  // at least 1.
  const Case cases[] = {
      {"abc", false, IoErrorKind::kDataFormat},
      {"1.5", true, IoErrorKind::kDataFormat},  // integers are whole
      {"1e3", true, IoErrorKind::kDataFormat},
      {"99999999999", true, IoErrorKind::kDataFormat},
      {"2147483648", true, IoErrorKind::kDataFormat},
      {"1e50", false, IoErrorKind::kDataFormat},  // beyond single precision
      {"NaN", false, IoErrorKind::kDataFormat},
      {"Inf", false, IoErrorKind::kDataFormat},
      {"1.2.3", false, IoErrorKind::kDataFormat},
      {"-", false, IoErrorKind::kDataFormat},
      {".", false, IoErrorKind::kDataFormat},
      {"1e", false, IoErrorKind::kDataFormat},
      {"'text'", false, IoErrorKind::kDataFormat},
      {std::string("1\0", 2), false, IoErrorKind::kDataFormat},
      {"\xff\xfe", false, IoErrorKind::kDataFormat},
      {"0*5", false, IoErrorKind::kListDirected},
      {"x*5", false, IoErrorKind::kListDirected},
      {"*5", false, IoErrorKind::kListDirected},
  };
  for (const Case& c : cases) {
    Lines source({c.line});
    std::int32_t i = 0;
    float r = 0;
    ListItem destination = c.integer ? item(i) : item(r);
    try {
      read_list(source, std::vector<ListItem>{destination});
      // Reached just when the read returns normally; it records a failure without throwing, so the
      // handler below does not see it.
      ADD_FAILURE() << "accepted " << c.line;
    } catch (const IoError& error) {
      EXPECT_EQ(error.kind(), c.kind) << c.line;
    }
  }
}

TEST(ListInput, TakesTheIntegerLimitsAndTheLargestReal) {
  // The digits of the lowest integer are gathered as the magnitude 2147483648 in 64 bits, exactly
  // the largest allowed there, and negated before the range check.
  Lines source({"-2147483648 2147483647 3.4028234e38"});
  std::int32_t low = 0;
  std::int32_t high = 0;
  float big = 0;
  read_list(source, std::vector<ListItem>{item(low), item(high), item(big)});
  // Written as a subtraction because 2147483648 does not fit an int, so its negation would have a
  // wider type.
  EXPECT_EQ(low, -2147483647 - 1);
  EXPECT_EQ(high, 2147483647);
  EXPECT_EQ(big, 3.4028234e38f);
}

TEST(ListInput, TellsAGivenValueFromANullOne) {
  // The smallest integer is a value like any other, not a null.
  Lines source({"-2147483648,,", "7"});
  // Distinct starting values, so that the untouched 2 in the middle can be told from anything
  // read. The first comma belongs to the value before it, the second makes the null, and the 7
  // comes from the next record.
  std::int32_t values[3] = {1, 2, 3};
  bool given[3] = {false, false, false};
  read_list(source, std::vector<ListItem>{item(values[0], given[0]), item(values[1], given[1]),
                                          item(values[2], given[2])});
  EXPECT_EQ(values[0], -2147483647 - 1);
  EXPECT_EQ(values[1], 2);
  EXPECT_EQ(values[2], 7);
  EXPECT_TRUE(given[0]);
  EXPECT_FALSE(given[1]);
  EXPECT_TRUE(given[2]);
}

TEST(ListInput, RunningOutOfDataIsTheSourcesError) {
  // The first value is staged from "1"; looking for the second uses up the empty record, and the
  // following request throws.
  Lines source({"1", ""});
  float a = 0;
  float b = 0;
  const char* const names[] = {"la coordenada x", "la coordenada y"};
  try {
    read_list(source, std::vector<ListItem>{item(a), item(b)}, {names});
    ADD_FAILURE() << "read past the end";
  } catch (const IoError& error) {
    EXPECT_EQ(error.detail(), "end");
    // The failure came while destination 1 was waiting, so the second name is attached to the
    // source's error, whose own text is kept.
    EXPECT_EQ(error.expected, "la coordenada y");
  }
  EXPECT_EQ(a, 0.0f);  // an unfinished record stores nothing
}

TEST(ListInput, NamesTheValueItCannotReadAndStoresNothing) {
  struct Case {
    std::string line;
    // When set, it replaces the "%" in a name; otherwise the text of the first value does.
    std::optional<std::int64_t> number;
    std::string detail;
    std::string expected;
  };
  const char* const names[] = {"el número del nodo", "la coordenada x del nodo %",
                               "la coordenada y del nodo %"};
  // The first value goes into the name as written, so "04" stays "04" and not 4. With a good
  // repeat count the message quotes just the repeated part, "1e39" from "2*1e39"; a bad count
  // quotes the whole "0*5".
  const Case cases[] = {
      {"2 4OOO.0 0", std::nullopt, "\"4OOO.0\" no es un número", "la coordenada x del nodo 2"},
      {"7 0 y", 3, "\"y\" no es un número", "la coordenada y del nodo 3"},
      {"2.0 0 0", std::nullopt, "\"2.0\" no es un número entero", "el número del nodo"},
      {"2147483648 0 0", std::nullopt,
       "\"2147483648\" está fuera del alcance de los enteros (de -2147483648 a 2147483647)",
       "el número del nodo"},
      {"04 2*1e39", std::nullopt,
       "\"1e39\" está fuera del alcance de los reales (hasta 3.4028235e+38 en valor absoluto)",
       "la coordenada x del nodo 04"},
      {"1 2 0*5", std::nullopt, "\"0*5\" no tiene un factor de repetición válido",
       "la coordenada y del nodo 1"},
  };
  for (const Case& c : cases) {
    Lines source({c.line});
    std::int32_t node = -1;
    float x = -1;
    float y = -1;
    try {
      read_list(source, std::vector<ListItem>{item(node), item(x), item(y)}, {names, c.number});
      ADD_FAILURE() << "accepted " << c.line;
    } catch (const IoError& error) {
      EXPECT_EQ(error.detail(), c.detail) << c.line;
      EXPECT_EQ(error.expected, c.expected) << c.line;
    }
    // Values are stored after the whole list has been read, so even a valid node number before the
    // bad value leaves -1 here.
    EXPECT_EQ(node, -1) << c.line;
    EXPECT_EQ(x, -1.0f) << c.line;
  }
}

TEST(ListInput, TellsWhatItLeftOfItsLastRecord) {
  struct Case {
    std::vector<std::string> lines;
    std::string unused;
  };
  // The comma right after the last value is consumed with it, so "1000,5,200 ," leaves "200 ,";
  // blanks before the remainder are skipped, but those at its end are kept, as in "9 9 ".
  const Case cases[] = {
      {{"1000,5 200"}, "200"},
      {{"1000,5,200 ,"}, "200 ,"},
      {{"1", "2  9 9 "}, "9 9 "},
      {{"1 2"}, ""},
      {{"1 2  "}, ""},
      {{"1, 2,"}, ""},
      {{"1 / 3"}, ""},  // after a slash all is a remark
  };
  for (const Case& c : cases) {
    Lines source(c.lines);
    float a = 0;
    float b = 0;
    ListRest rest = read_list(source, std::vector<ListItem>{item(a), item(b)});
    // Each case needs all its lines, so the record reported must be the last of them, whole and
    // not just its unread part.
    EXPECT_EQ(rest.record, c.lines.back()) << c.lines[0];
    EXPECT_EQ(rest.unused, c.unused) << c.lines[0];
  }
}

}  // namespace
}  // namespace truss

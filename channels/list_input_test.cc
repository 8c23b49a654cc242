// Tests of list-directed input.
#include "channels/list_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/io_error.h"

namespace truss {
namespace {

// Records from a list of lines; the end of the list is the end of the data.
class Lines final : public RecordSource {
 public:
  explicit Lines(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  // Running out is an IoError of its own kind, not an empty record: an empty record would be
  // skipped as a line end, and a read with items still open would loop for ever.
  std::string_view next_record() override {
    if (next_ >= lines_.size()) throw IoError(IoErrorKind::kHardData, "end");
    // The view points into lines_, which does not change while the source lives, so views of
    // earlier records stay good here. ReusedBuffer below is the source that shows a view kept too
    // long.
    return lines_[next_++];
  }
  // Counts the records handed out; a call that threw at the end of the data is not among them.
  std::size_t taken() const { return next_; }

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
};

struct RealCase {
  std::vector<std::string> lines;
  std::vector<float> expected;  // destinations start at -1
  // Shows that a read stops on the record of its last value and takes none after it.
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
    // The start value -1 is what a null value or a slash must leave in place, so no case writes -1
    // as a value.
    std::vector<float> values(c.expected.size(), -1.0f);
    std::vector<ListItem> items;
    // The loop runs by reference because an item keeps a pointer to its destination; `values` must
    // not grow after this, or the pointers would dangle.
    for (float& v : values) items.push_back(item(v));
    read_list(source, items);
    // Floats are compared exactly: "1.5d-2" becomes 15 / 10^3, one rounding, which equals the
    // literal 0.015f. The comparison is by ==, so the "-0" case does not check the sign of zero;
    // the tests that compare bits do.
    EXPECT_EQ(values, c.expected) << c.lines[0];
    EXPECT_EQ(source.taken(), c.records_taken) << c.lines[0];
  }
}

TEST(ListInput, EachReadStartsOnANewRecord) {
  Lines source({"5 7", "9"});
  std::int32_t first = 0;
  std::int32_t second = 0;
  // The temporary vector lives to the end of the full expression, so the span that read_list gets
  // of it is good for the whole call. The 7 left on this record is dropped when the next read
  // starts.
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
  // "-2" goes to a real destination: take_real accepts digits without a point, so the kind comes
  // from the item and not from how the value is written.
  read_list(source, std::vector<ListItem>{item(node), item(x), item(y)});
  EXPECT_EQ(node, 3);
  EXPECT_EQ(x, 1.5f);
  EXPECT_EQ(y, -2.0f);
}

TEST(ListInput, RefusesWhatIsNotANumberOfItsKind) {
  struct Case {
    // A std::string rather than a C string, so that the case built with length 2 keeps its NUL
    // byte. The NUL is no separator, so it belongs to the value and makes it unreadable.
    std::string line;
    bool integer;
    IoErrorKind kind;
  };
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
    // Points to i or r of this turn of the loop; the overload of item() sets the kind that decides
    // which number rule applies.
    ListItem destination = c.integer ? item(i) : item(r);
    try {
      read_list(source, std::vector<ListItem>{destination});
      // Reached when read_list returned instead of throwing; the failure is not fatal, so the
      // remaining cases still run.
      ADD_FAILURE() << "accepted " << c.line;
    } catch (const IoError& error) {
      // The kind tells the two refusals apart: a bad count before '*' is kListDirected ("0*5" is
      // below 1, "x*5" is no integer, "*5" has no count), a bad value is kDataFormat.
      EXPECT_EQ(error.kind(), c.kind) << c.line;
    }
  }
}

TEST(ListInput, TakesTheIntegerLimitsAndTheLargestReal) {
  // None of the three fits the scanner's short paths. The integers have ten digits, over the nine
  // of take_integer, and go to integer_fault, which holds the magnitude 2^31 in 64 bits. The real
  // has an exponent and the mantissa 34028234, above 2^24, so it ends in the general conversion.
  Lines source({"-2147483648 2147483647 3.4028234e38"});
  std::int32_t low = 0;
  std::int32_t high = 0;
  float big = 0;
  read_list(source, std::vector<ListItem>{item(low), item(high), item(big)});
  // Written as a difference because 2147483648 does not fit an int, so negating it would not be an
  // int expression.
  EXPECT_EQ(low, -2147483647 - 1);
  EXPECT_EQ(high, 2147483647);
  EXPECT_EQ(big, 3.4028234e38f);
}

TEST(ListInput, TellsAGivenValueFromANullOne) {
  // The smallest integer is a value like any other, not a null.
  Lines source({"-2147483648,,", "7"});
  std::int32_t values[3] = {1, 2, 3};
  // The flags must start false: a read sets them for values stored but does not clear them for
  // nulls.
  bool given[3] = {false, false, false};
  // Traced: the first comma ends the value, the second finds no value before it and is a null for
  // item 1, and the line end then separates like a blank, so 7 from the next record goes to item
  // 2.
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
  Lines source({"1", ""});
  float a = 0;
  float b = 0;
  const char* const names[] = {"la coordenada x", "la coordenada y"};
  try {
    read_list(source, std::vector<ListItem>{item(a), item(b)}, {names});
    ADD_FAILURE() << "read past the end";
  } catch (const IoError& error) {
    EXPECT_EQ(error.detail(), "end");
    // The source throws without a name; read_list fills it in from the item it had reached. The 1
    // was staged and the empty record passed over, so the index is 1, the second name.
    EXPECT_EQ(error.expected, "la coordenada y");
  }
  EXPECT_EQ(a, 0.0f);  // an unfinished record stores nothing
}

TEST(ListInput, NamesTheValueItCannotReadAndStoresNothing) {
  struct Case {
    std::string line;
    // What "%" stands for in a name; without it the first value of the record is used as written,
    // so "04" keeps its zero. The case with 3 shows that the number wins over the record's own 7.
    std::optional<std::int64_t> number;
    std::string detail;
    std::string expected;
  };
  const char* const names[] = {"el número del nodo", "la coordenada x del nodo %",
                               "la coordenada y del nodo %"};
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
      // A decimal comma that shifted the values: named by the value it ended.
      {"2 4000,5 0.0", std::nullopt,
       "\"4000,5\" tiene una coma entre cifras: separa dos valores y \"0.0\" queda sin leer; "
       "los decimales se escriben con punto (4000.5)",
       "la coordenada x del nodo 2"},
      {"2,5 0 0", std::nullopt,
       "\"2,5\" tiene una coma entre cifras: separa dos valores y \"0\" queda sin leer; los "
       "decimales se escriben con punto (2.5)",
       "el número del nodo"},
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
      // For a decimal comma the name is that of the value the comma ended, not the last one
      // filled. In "2 4000,5 0.0" the values 2, 4000 and 5 fill the three items and 0.0 is left
      // over; the comma ended item 1, so the x coordinate is named.
      EXPECT_EQ(error.expected, c.expected) << c.line;
    }
    // In the decimal comma cases three values had been converted without fault before the refusal,
    // so this holds only because storing comes after that check.
    EXPECT_EQ(node, -1) << c.line;
    EXPECT_EQ(x, -1.0f) << c.line;
  }
}

TEST(ListInput, TellsWhatItLeftOfItsLastRecord) {
  struct Case {
    std::vector<std::string> lines;
    std::string unused;
  };
  const Case cases[] = {
      {{"1000. 5 200"}, "200"},
      {{"1000.,5.,200 ,"}, "200 ,"},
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
    // The record is a view into the source's own line, so it can be compared after the read; with
    // several lines it is the last one taken.
    EXPECT_EQ(rest.record, c.lines.back()) << c.lines[0];
    // The blanks before the next value are gone but those at the end stay, as in "9 9 ". A comma
    // straight after the last value taken belongs to that value: "1, 2," leaves nothing.
    EXPECT_EQ(rest.unused, c.unused) << c.lines[0];
  }
}

TEST(ListInput, RefusesADecimalCommaExactlyWhereItChangedWhatWasRead) {
  struct Case {
    std::vector<std::string> lines;
    std::vector<float> expected;  // three values read, or empty for a refusal
    std::string split = {};       // the refused value
  };
  const Case cases[] = {
      // Commas that only separate: every value of the line is read, the
      // comma stands next to a blank, or it lies in the unread tail.
      {{"1,2,3"}, {1, 2, 3}},
      {{"4000., 200., 3"}, {4000, 200, 3}},
      {{"3 0 -10, 5"}, {3, 0, -10}},
      {{"1 2 3 4,5"}, {1, 2, 3}},
      {{"1 4000,5"}, {1, 4000, 5}},  // read so, nothing is left to tell
      {{"1,5", "2 / 9,9"}, {1, 5, 2}},
      // A point would make no number of "1,0.0": it is two values, and a
      // line of such values keeps its remark.
      {{"1,0.0,0.0  nodo, x, y"}, {1, 0, 0}},
      {{"2,0.0 1 9"}, {2, 0, 1}},
      // A value left over, or the count met before the line's end.
      {{"2 0 -40,5 3"}, {}, "-40,5"},
      {{"2 0 4,5"}, {}, "4,5"},
      {{"2 2*4000,5"}, {}, "2*4000,5"},
      {{"1,5", "7 8"}, {}, "1,5"},  // from an earlier record of the read
      {{"1,2 3,4"}, {}, "1,2"},     // the first such comma is named
  };
  for (const Case& c : cases) {
    Lines source(c.lines);
    std::vector<float> read(3, -1.0f);
    // Three destinations for every case, so whether a value is left over depends on the line
    // alone. In "2 2*4000,5" the repeat fills the last two, the 5 is left, and the text after the
    // '*' is what must make a number with a point: 4000.5.
    const std::vector<ListItem> items = {item(read[0]), item(read[1]), item(read[2])};
    try {
      read_list(source, items);
      EXPECT_FALSE(c.expected.empty()) << "accepted " << c.lines[0];
      // A refusal expected but not met has been reported just above; comparing with its empty list
      // would add a second, misleading failure.
      if (!c.expected.empty()) {
        EXPECT_EQ(read, c.expected) << c.lines[0];
      }
    } catch (const IoError& error) {
      EXPECT_TRUE(c.expected.empty()) << c.lines[0] << ": " << error.detail();
      // rfind from position 0 can match only at the start, so this checks the beginning of the
      // detail and leaves out the unread values that follow.
      EXPECT_EQ(error.detail().rfind("\"" + c.split + "\" tiene una coma entre cifras", 0), 0u)
          << error.detail();
      EXPECT_EQ(read, std::vector<float>(3, -1.0f)) << c.lines[0];  // nothing stored
    }
  }
}

// Records copied into one buffer that each new record overwrites, as a data
// file's records are: a view kept past its record would read the next one.
class ReusedBuffer final : public RecordSource {
 public:
  explicit ReusedBuffer(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  std::string_view next_record() override {
    // Wiped before the end check, so that the old record is gone even when the call throws. A
    // stale view then reads '#'.
    buffer_.assign(buffer_.size(), '#');
    if (next_ >= lines_.size()) throw IoError(IoErrorKind::kHardData, "end");
    const std::string& line = lines_[next_++];
    // Replaces as many bytes as it writes, so the buffer keeps its size and place. Lines must fit
    // its 64 bytes: a longer one would make it grow and perhaps move, and old views would dangle
    // instead of reading '#'.
    buffer_.replace(0, line.size(), line);
    // Cut to the line's length, so that the '#' padding is not read as part of the record.
    return std::string_view(buffer_).substr(0, line.size());
  }

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
  std::string buffer_ = std::string(64, '#');
};

TEST(ListInput, NamesByTheFirstValueAfterItsRecordIsGone) {
  const char* const names[] = {"el número del nodo", "la coordenada x del nodo %",
                               "la coordenada y del nodo %"};
  struct Case {
    std::vector<std::string> lines;
    std::string expected;
  };
  const Case cases[] = {
      {{"  17 ", "2.5", "y"}, "la coordenada y del nodo 17"},
      {{"0017,", "", "x"}, "la coordenada x del nodo 0017"},
      {{"1*17", "", "1 x"}, "la coordenada y del nodo 1*17"},
      {{"17 2.5"}, "la coordenada y del nodo 17"},  // ends on the first record
  };
  for (const Case& c : cases) {
    ReusedBuffer source(c.lines);
    std::int32_t node = 0;
    float x = 0;
    float y = 0;
    try {
      read_list(source, std::vector<ListItem>{item(node), item(x), item(y)}, {names});
      ADD_FAILURE() << "accepted " << c.lines.back();
    } catch (const IoError& error) {
      // The name is made after the first record was overwritten, so it depends on the copy the
      // scanner takes before asking for the next record. For "17 2.5" that request is the one that
      // throws, and the copy is already there.
      EXPECT_EQ(error.expected, c.expected) << c.lines.back();
    }
  }
}

// What a read of one destination gives for `text`: the bits stored, or
// the refusal's detail.
template <typename T>
std::string read_one(const std::string& line) {
  Lines source({line});
  // A start value unlike zero, so that a read which returned without storing would show.
  T value = T(-7);
  try {
    read_list(source, std::vector<ListItem>{item(value)});
  } catch (const IoError& error) {
    return "refused: " + error.detail();
  }
  std::uint32_t bits = 0;
  // Both types used here have 32 bits. Comparing bits tells -0 from 0, which == would not.
  std::memcpy(&bits, &value, sizeof bits);
  return "bits " + std::to_string(bits);
}

// The words of `text` between blanks.
std::vector<std::string> split(std::string_view text) {
  std::vector<std::string> words;
  // Two blanks in a row give end == at, an empty word that is skipped. For "0 -0": at 0, end 1
  // gives "0"; at 2, end 4 gives "-0"; at 5 is past the text and ends the loop.
  for (std::size_t at = 0, end = 0; at < text.size(); at = end + 1) {
    end = std::min(text.find(' ', at), text.size());
    if (end > at) words.emplace_back(text.substr(at, end - at));
  }
  return words;
}

// What the general conversion gives for `text` as the value of a record.
std::string general_real(const std::string& text) {
  float value = 0;
  // Neither the scanner nor fast_real takes part, so this is the reference the other paths are
  // held to. It gives no reason for a refusal; the tests compare that part by the quoted text.
  if (!parse_real_general(text, value)) return "refused";
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return "bits " + std::to_string(bits);
}

std::string general_integer(const std::string& text) {
  std::int32_t value = 0;
  if (!parse_integer(text, value)) return "refused";
  // The cast to unsigned gives the same bits that read_one copies out: -1 is "bits 4294967295" in
  // both.
  return "bits " + std::to_string(static_cast<std::uint32_t>(value));
}

// The texts of the number tests: edge cases (apart by blanks), then
// random ones.
std::vector<std::string> real_texts() {
  // The words hold bytes outside ASCII. The literal is broken after the lone \xa0 because a digit
  // following it directly would be taken into the hex escape.
  std::vector<std::string> texts = split(
      "0 -0 +0 0. .0 -.0 00000 1 +3 -3 1. .5 -.25 +3. 1E5 1e5 1D5 1d5 1E+5 1E-5 1.5-3 "
      "2+04 1.5e 1.5e+ 1e5. 9999999 999999.9 .9999999 1234567 12345678 16777216 "
      "16777217 16777219 1677721.7 1.6777217 0.1 0.2 0.3 123456.7 0.0000001 0.00000001 "
      "1234.5678 3.4028235e38 3.4028234e38 3.4028236e38 3.5e38 "
      "340282350000000000000000000000000000000 1e39 -1e39 1e-38 1.1754944e-38 1e-39 "
      "1.4e-45 1e-45 7e-46 7.1e-46 1e-46 1e-60 -1e-60 1e0000 1e00001 0e99999 0e9999 -0e-9999 "
      "0.000D9999 1e9999 1e-9999 4000.000 "
      "4000.0000000 00000000000000001234.5 0.000000000000000000000001 "
      "123456789012345678901234567890 1.0000000596046448 1.00000006 1.0000001 "
      "8388608.5 8388609.5 4194304.25 1e10 1e11 2e12 16777215e10 16777216e10 106788000 "
      "-106800000 1234567000000 16777217000 167772170 167772150 1677721500000000000000 "
      "3000.0000000000 1e-10 1e-11 1. - + . -. e5 .e5 1.2.3 1.. 1e5e 1x x1 --1 +-1 1- "
      "1+ 12\xe9 1\xa0 \xa0"
      "1 1\x1a NaN Inf 0x10 1_0 ١ ");
  // A fixed seed gives the same texts on every run, so a failure can be repeated. The raw output
  // is reduced with % because the library's distributions may differ between platforms.
  std::mt19937 random(20261225);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const char* const letters[] = {"E", "e", "D", "d", ""};
  const char* const signs[] = {"", "+", "-"};
  for (int i = 0; i < 30000; ++i) {
    std::string digits;
    // Up to 20 digits in a third of the texts, one more than fast_real accepts; up to 9 in the
    // others, which take_real can take.
    const int count = 1 + pick(i % 3 == 0 ? 20 : 9);
    for (int d = 0; d < count; ++d) digits += static_cast<char>('0' + pick(10));
    // With count 3 this is 0 to 4: 0 gives ".123", 3 gives "123.", and 4 leaves the point out.
    const int point = pick(count + 2);  // past the end: no point
    std::string text = signs[pick(3)];
    if (point <= count) {
      text += digits.substr(0, static_cast<std::size_t>(point)) + "." +
              digits.substr(static_cast<std::size_t>(point));
    } else {
      text += digits;
    }
    if (pick(3) == 0) {
      const std::string letter = letters[pick(5)];
      std::string sign = signs[pick(3)];
      // With neither letter nor sign the exponent would run into the digits, "1.5" and 3 giving
      // "1.53"; the sign makes it "1.5-3".
      if (letter.empty() && sign.empty()) sign = "-";
      // Exponents up to 11 lie about the limit of 10 in exact_float; those up to 49 go past the
      // range of a float at both ends.
      text += letter + sign + std::to_string(pick(i % 2 == 0 ? 12 : 50));
    }
    texts.push_back(text);
  }
  return texts;
}

TEST(ListInput, ReadsEveryRealAsTheGeneralConversion) {
  const char* const around[][2] = {{"", ""},  {"  ", "  "}, {"\t", "\r"},
                                   {"", ","}, {"", " /"},   {" ", " 9 9"}};
  int index = 0;
  for (const std::string& text : real_texts()) {
    const std::string general = general_real(text);
    // The frames are taken in turn, one per text, and the 6 must match the number of rows in
    // `around`.
    const char* const* frame = around[index++ % 6];
    const std::string read = read_one<float>(frame[0] + text + frame[1]);
    if (general == "refused") {
      // Qualified because std::quoted could otherwise be found through the type of the argument.
      EXPECT_EQ(read.rfind("refused: " + truss::quoted(text), 0), 0u) << text;
    } else {
      EXPECT_EQ(read, general) << text;
    }
    float fast = 0;
    float slow = 0;
    // The short path may only save time: both must agree on refusals too. A refused text leaves
    // the two floats at 0, so the comparison below then holds.
    ASSERT_EQ(parse_real(text, fast), parse_real_general(text, slow)) << text;
    EXPECT_EQ(std::memcmp(&fast, &slow, sizeof fast), 0) << text;
  }
}

TEST(ListInput, TheGeneralConversionRoundsOnceToTheNearest) {
  // Checked against the C library on the plain forms it reads alike, where
  // the result is a normal float.
  for (const std::string& text : real_texts()) {
    // Leaves out words such as "NaN", "Inf" and "0x10", which strtof reads as numbers and these
    // rules refuse.
    if (text.find_first_not_of("0123456789+-.eEdD") != std::string::npos) continue;
    std::string plain;
    for (char c : text) plain += c == 'D' || c == 'd' ? 'e' : c;
    char* end = nullptr;
    // strtof sets errno on a range error but does not clear it on success, so a value left from an
    // earlier text would skip this one.
    errno = 0;
    const float reference = std::strtof(plain.c_str(), &end);
    // Skips what strtof does not read to its end ("1.5-3" stops at the '-'), range errors, and
    // results below the smallest normal float, zeros included.
    if (*end != '\0' || errno != 0 || !(std::fabs(reference) >= 1.17549435e-38f)) continue;
    float value = 0;
    ASSERT_TRUE(parse_real_general(text, value)) << text;
    EXPECT_EQ(std::memcmp(&value, &reference, sizeof value), 0) << text;
  }
}

TEST(ListInput, ReadsEveryIntegerAsTheGeneralRule) {
  std::vector<std::string> texts = split(
      "0 -0 +0 7 +7 -7 000000007 0000000007 123456789 999999999 -999999999 1000000000 "
      "-1000000000 2147483647 -2147483648 2147483648 -2147483649 4294967296 "
      "99999999999999999999 - + 1. 1.0 1e3 1x --1 1- 12\xe9 1\x1a ٣ ");
  std::mt19937 random(1225);
  for (int i = 0; i < 20000; ++i) {
    std::string text = i % 3 == 0 ? "-" : i % 3 == 1 ? "+" : "";
    // From 1 to 12 digits: both sides of the nine that take_integer accepts, and beyond the 32-bit
    // range.
    const int count = 1 + static_cast<int>(random() % 12);
    for (int d = 0; d < count; ++d) text += static_cast<char>('0' + random() % 10);
    texts.push_back(text);
  }
  const char* const around[][2] = {{"", ""}, {"  ", "\r"}, {"", ","}, {"\t", "/"}};
  int index = 0;
  for (const std::string& text : texts) {
    const std::string general = general_integer(text);
    const char* const* frame = around[index++ % 4];
    // The text meets a separator on its right in three of the four frames, among them a CR, which
    // counts as a blank, and a slash with no blank before it.
    const std::string read = read_one<std::int32_t>(frame[0] + text + frame[1]);
    if (general == "refused") {
      EXPECT_EQ(read.rfind("refused: " + truss::quoted(text), 0), 0u) << text;
    } else {
      EXPECT_EQ(read, general) << text;
    }
  }
}

}  // namespace
}  // namespace truss

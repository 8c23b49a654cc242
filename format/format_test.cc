// Tests of format parsing, formatted output and formatted input of text.
#include "format/format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace truss {
namespace {

// The parse as the build runs it, into a table with room for any format of
// these tests.
struct Table {
  FormatItem item[64] = {};
  // The tests keep a Table in constexpr variables, whose every byte must have a value: without the
  // braces the unused tail of the pool would be indeterminate and kForcesTable no constant.
  char pool[64] = {};
  std::size_t items = 0;

  // The view points into this table's pool, so the table has to outlive it; a temporary lasts to
  // the end of its static_assert. An item that is no literal has a size of 0 and gives an empty
  // view.
  constexpr std::string_view literal(std::size_t at) const {
    return {pool + item[at].literal_at, item[at].literal_size};
  }
};

// The parser writes through spans over t and is dropped on return. The table may be copied and may
// outlive `text`, since items refer to literals by offset into the pool, where their characters
// were copied.
constexpr Table parsed(std::string_view text) {
  Table t;
  FormatParser parser(text, t.item, t.pool);
  parser.parse();
  t.items = parser.item_count();
  return t;
}

// False when the parse of S is no constant expression: the build would fail.
template <format_detail::Text S>
constexpr bool kBuilds = requires {
  typename std::integral_constant<std::size_t, parsed(S.view()).items>;
};

using K = FormatItem::Kind;

// A group is followed by its nest; reuse restarts at the last inner group.
constexpr Table kForcesTable = parsed("(5X,I3,2x,3(2X,F18.4),/,10X,3(2X,F18.4))");
// The root, then 5X, I3, 2x, the group at 4 with its 2X and F18.4, the slash at 7, 10X, and the
// group at 9 with its own two. Commas make no item.
static_assert(kForcesTable.items == 12);
static_assert(kForcesTable.item[0].size == 11 && kForcesTable.item[0].restart == 9);
// I3 takes one value and each group 3 times one, so 1 + 3 + 3 = 7. Repeats multiply the count of
// values but not the items of the table.
static_assert(kForcesTable.item[0].values == 7 && kForcesTable.item[0].restart_has_data);
static_assert(!kForcesTable.item[0].input_only);
static_assert(kForcesTable.item[1].kind == K::kSkip && kForcesTable.item[1].repeat == 5);
// next() steps over a group's nest: 4 + 1 + 2 = 7, the slash. A walk that added 1 instead would
// enter the nest and count its descriptors as the root's own.
static_assert(kForcesTable.item[4].kind == K::kGroup && kForcesTable.item[4].repeat == 3 &&
              kForcesTable.item[4].size == 2 && kForcesTable.item[4].next(4) == 7);
static_assert(kForcesTable.item[6].kind == K::kFixed && kForcesTable.item[6].width == 18 &&
              kForcesTable.item[6].decimals == 4);
static_assert(kForcesTable.item[7].kind == K::kSlash);

// Without an inner group reuse starts at the first item.
static_assert(parsed("(i3)").item[0].restart == 1);
// The reused part takes no value: values left over have nowhere to go.
static_assert(parsed("(a1,2(1x))").item[0].restart == 2);
// Item 2 is the blank-only group and nothing follows it. The flag looks from the restart item to
// the end of the format, so a data descriptor after the group would set it.
static_assert(!parsed("(a1,2(1x))").item[0].restart_has_data);
static_assert(parsed("(a1,2(1x))").item[0].input_only);
// Counts multiply through nests and saturate.
static_assert(parsed("(2(i1,2(1x,i1)),'.')").item[0].values == 6);
// The innermost group has 1 value per pass, the one around it 100000, and the next would have
// 10000000000, which is cut to 4294967295. One more factor of 100000 is cut the same way, the
// operands being capped before they are multiplied.
static_assert(parsed("(100000(100000(100000(i1))))").item[0].values ==
              std::numeric_limits<std::uint32_t>::max());

// Quoted text and H keep their characters exactly.
static_assert(parsed("('it''s a),(b?',i2,'''')").literal(1) == "it's a),(b?");
// The first apostrophe opens the text, the next two stand for one apostrophe and the fourth closes
// it, so the pool gains a single character.
static_assert(parsed("('it''s a),(b?',i2,'''')").literal(3) == "'");
// H counts characters: the accented letter is two bytes but one character, so 4H takes five bytes.
// The parenthesis and comma among them are text and neither close the group nor separate items.
static_assert(parsed("(4H\xC3\xAD ),I2)").literal(1) == "\xC3\xAD ),");
// Finding I2 as the next item shows that the position moved on by the five bytes and not by the
// four characters.
static_assert(parsed("(4H\xC3\xAD ),I2)").item[2].kind == K::kInteger);
// After H an apostrophe is an ordinary character and opens no quoted text.
static_assert(parsed("(2H'a,i1)").literal(1) == "'a");

// Blanks inside descriptors, either case, text after the final ) ignored.
constexpr Table kSpaced = parsed("( 2 X , F 8 . 2 , i 3 , 1 0 x , E 1 2 . 5 ) 'junk");
// Parsing stops at the parenthesis that matches the first one, so the unterminated quote in the
// tail is not an error.
static_assert(kSpaced.items == 6);
static_assert(kSpaced.item[1].kind == K::kSkip && kSpaced.item[1].repeat == 2);
static_assert(kSpaced.item[2].width == 8 && kSpaced.item[2].decimals == 2);
static_assert(kSpaced.item[3].kind == K::kInteger && kSpaced.item[3].width == 3);
// number() skips blanks after each digit, so "1 0 x" is ten columns, not a 1 followed by something
// else.
static_assert(kSpaced.item[4].repeat == 10);
static_assert(kSpaced.item[5].kind == K::kExponent && kSpaced.item[5].width == 12 &&
              kSpaced.item[5].decimals == 5);

static_assert(kBuilds<"(//,5x,'Desea hacer un cambio ? (s/n) :',\\)">);
static_assert(!kBuilds<"">);
static_assert(!kBuilds<"i3">);
static_assert(!kBuilds<"(i3">);
// The parenthesis belongs to the quoted text, so the parse runs out of characters looking for the
// closing apostrophe.
static_assert(!kBuilds<"('abc)">);
static_assert(!kBuilds<"(i3,q)">);
// No digits after the point is an error, yet a written zero is accepted for F, as in f2.0; E also
// refuses the zero.
static_assert(!kBuilds<"(f8.)">);
static_assert(!kBuilds<"(e12.0)">);
// H wants three characters and finds two, the 1 and the parenthesis.
static_assert(!kBuilds<"(3H1)">);
static_assert(!kBuilds<"(0x)">);
static_assert(!kBuilds<"(a0)">);
// The one closing parenthesis ends the inner group and leaves the outer one open.
static_assert(!kBuilds<"(2(i3)">);
// The largest count is 100000. The check runs after each digit, so a long run of digits fails
// before the value can overflow.
static_assert(!kBuilds<"(100001x)">);

struct Record {
  std::string text;
  bool ends = true;
  bool operator==(const Record&) const = default;
};

// GoogleTest finds this overload through the argument's namespace, so it has to stay in the same
// namespace as Record. It marks open records, which would otherwise print the same as ended ones.
void PrintTo(const Record& r, std::ostream* os) {
  *os << '"' << r.text << '"' << (r.ends ? "" : " (open)");
}

class CollectingSink : public RecordSink {
 public:
  void record(std::string_view text, bool ends) override {
    // The text is copied because the records are compared after write() has returned.
    records.push_back({std::string(text), ends});
  }
  std::vector<Record> records;
};

// Hands out its lines in order as views into lines_, which does not change after construction, so
// a view holds as long as the source lives.
class LineSource : public RecordSource {
 public:
  explicit LineSource(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  std::string_view next_record() override {
    // A runtime_error, unlike the logic_error of a bad format, so a test can tell where the
    // failure began. next_ stays as it was, so taken() counts delivered lines alone.
    if (next_ == lines_.size()) throw std::runtime_error("end of data");
    return lines_[next_++];
  }
  std::size_t taken() const { return next_; }

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
};

// A sink that has the records built in its own buffer, as a file does.
class BufferSink : public RecordSink {
 public:
  // Text handed over whole takes the same path as text built in place: it is appended and then
  // closed by ended_in_buffer(), so start_ has one place where it moves.
  void record(std::string_view text, bool ends) override {
    buffer_.append(text);
    ended_in_buffer(ends);
  }
  RecordBuffer* buffer() override { return &buffer_; }
  // start_ marks where the current record begins in the buffer. It moves to the buffer's end once
  // the record is copied out; left behind, it would make the next record repeat this one.
  void ended_in_buffer(bool ends) override {
    records.push_back({std::string(buffer_.view(start_)), ends});
    start_ = buffer_.size();
  }
  // The buffer is not emptied between records, so this is the size of everything kept in it, ended
  // records included.
  std::size_t held() const { return buffer_.size(); }
  std::vector<Record> records;

 private:
  RecordBuffer buffer_;
  std::size_t start_ = 0;
};

// Each call has a sink of its own, so records of one run cannot mix with those of another.
std::vector<Record> written(const Format& format, const std::vector<Value>& values) {
  CollectingSink sink;
  format.write(values, sink);
  return sink.records;
}

std::vector<Record> written_in_place(const Format& format, const std::vector<Value>& values) {
  BufferSink sink;
  format.write(values, sink);
  return sink.records;
}

std::string blanks(std::size_t n) { return std::string(n, ' '); }

// Each case runs through the table built with the program (the _fmt
// literal) and through the same text parsed at run time.
struct WriteCase {
  const char* name;
  Format format;
  std::vector<Value> values;
  std::vector<Record> expected;
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class FormatWrite : public testing::TestWithParam<WriteCase> {};

TEST_P(FormatWrite, WritesExpectedRecords) {
  const WriteCase& c = GetParam();
  EXPECT_EQ(written(c.format, c.values), c.expected) << c.format.text();
  EXPECT_EQ(written(RuntimeFormat(c.format.text()), c.values), c.expected) << c.format.text();
  // The walk of the items that long formats take, and records built in
  // the sink's buffer, give the same records.
  EXPECT_EQ(written(c.format.walked(), c.values), c.expected) << c.format.text();
  EXPECT_EQ(written_in_place(c.format, c.values), c.expected) << c.format.text();
}

// The same text as kForcesTable: one pass takes 7 values and reuse starts at the second group.
constexpr Format kForces = "(5X,I3,2x,3(2X,F18.4),/,10X,3(2X,F18.4))"_fmt;
// Twelve blanks and six characters make the width of 18; the negative value below needs one more
// character and so has eleven blanks.
const std::string kF18 = "            1.5000";  // 1.5 in f18.4
const std::string kF18b = "           -2.2500";

// Output goes on until a data descriptor finds no value, and the X columns owed to it are dropped.
// With four values kForces still passes the slash, so an empty second record follows. With nine,
// seven fill the first pass and the last two start a new record at the second group, without the
// 10X before it. In the support codes 10.0 needs three characters for "10.", so f2.0 gives two
// asterisks.
INSTANTIATE_TEST_SUITE_P(
    ProgramFormats, FormatWrite,
    testing::Values(
        WriteCase{"stops before a pending X",
                  "(6x,i3,5x,f8.2,6x,f8.2,6x,f8.2)"_fmt,
                  {1, 2.5f, 3.0f},
                  {{"      "
                    "  1"
                    "     "
                    "    2.50"
                    "      "
                    "    3.00"}}},
        WriteCase{"fewer values than fields",
                  kForces,
                  {4, 1.5f},
                  {{"     "
                    "  4"
                    "  "
                    "  " +
                    kF18}}},
        WriteCase{
            "slash inside the value list",
            kForces,
            {4, 1.5f, -2.25f, 1.5f, 1.5f},
            {{"       4    " + kF18 + "  " + kF18b + "  " + kF18}, {blanks(10) + "  " + kF18}}},
        WriteCase{"slash reached with no value left",
                  kForces,
                  {4, 1.5f, 1.5f, 1.5f},
                  {{"       4    " + kF18 + "  " + kF18 + "  " + kF18}, {""}}},
        WriteCase{"reuse from the last top-level group",
                  kForces,
                  {4, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, -2.25f, 1.5f},
                  {{"       4    " + kF18 + "  " + kF18 + "  " + kF18},
                   {blanks(10) + "  " + kF18 + "  " + kF18 + "  " + kF18},
                   {"  " + kF18b + "  " + kF18}}},
        WriteCase{"leading slashes and two counts",
                  "(//,5x,'N\xC3\xBAmero de nodos     = ',i3,"
                  "                                 "
                  "/,5x,'N\xC3\xBAmero de elementos = ',i3)"_fmt,
                  {4, 5},
                  {{""},
                   {""},
                   {"     N\xC3\xBAmero de nodos     =   4"},
                   {"     N\xC3\xBAmero de elementos =   5"}}},
        WriteCase{"new page", "(1H1)"_fmt, {}, {{"1"}}},
        WriteCase{"prompt left open",
                  "(//,5x,'Las unidades de longitud son : ',\\)"_fmt,
                  {},
                  {{""}, {""}, {"     Las unidades de longitud son : ", false}}},
        WriteCase{"empty items and blank runs",
                  "(//,5x,'Estas son las coordenadas que introdujo;',"
                  "          ,/,      ,5x,'Desea hacer un cambio ? (s/n) :',\\)"_fmt,
                  {},
                  {{""},
                   {""},
                   {"     Estas son las coordenadas que introdujo;"},
                   {"     Desea hacer un cambio ? (s/n) :", false}}},
        WriteCase{"heading ending in an empty record",
                  "(///,5x,'Nodo   Coordenada x   Coordenada y',/)"_fmt,
                  {},
                  {{""}, {""}, {""}, {"     Nodo   Coordenada x   Coordenada y"}, {""}}},
        WriteCase{"prompt with a value", "(5x,'Nodo ',i3,' : ')"_fmt, {12}, {{"     Nodo  12 : "}}},
        WriteCase{"title words",
                  "(1X,3A4)"_fmt,
                  {"T\xC3\xADtu", "lo d", "e   "},
                  {{" T\xC3\xADtulo de   "}}},
        WriteCase{"support codes",
                  "(5x,i3,12x,f2.0,14x,f2.0,10x,f6.1)"_fmt,
                  {3, 1.0f, 10.0f, 0.0f},
                  {{"       3" + blanks(12) + "1." + blanks(14) + "**" + blanks(10) + "    .0"}}},
        WriteCase{"thermal row",
                  "(8x,f2.0,5x,e12.6,6x,f8.3,8x,f8.3)"_fmt,
                  {2.0f, 1.2e-5f, -15.0f},
                  {{blanks(8) + "2." + blanks(5) + " .120000E-04" + blanks(6) + " -15.000"}}}));

// Reuse ends the record even after a backslash: "(i2,\)" with two values ends " 1" and leaves just
// " 2" open. With five values "('x',2(i2),'y')" writes x once, since reuse starts at the group,
// and y after each full pair. "(i1,3/)" gives four records, the one with the digit, two empty ones
// between slashes and an empty last one. A three-digit exponent takes the place of the letter E,
// as in .12345+101.
INSTANTIATE_TEST_SUITE_P(
    Notation, FormatWrite,
    testing::Values(
        WriteCase{"start on a data descriptor, no values", "(6x,i3)"_fmt, {}, {{""}}},
        WriteCase{"backslash not reached", "(i3,\\)"_fmt, {}, {{""}}},
        WriteCase{"dollar ends open", "(5x,'a',$)"_fmt, {}, {{"     a", false}}},
        WriteCase{"backslash reached after reuse", "(i2,\\)"_fmt, {1, 2}, {{" 1"}, {" 2", false}}},
        WriteCase{"reuse from the start without a group",
                  "(i3)"_fmt,
                  {1, -2, 3},
                  {{"  1"}, {" -2"}, {"  3"}}},
        WriteCase{"reuse keeps the group's count",
                  "('x',2(i2),'y')"_fmt,
                  {1, 2, 3, 4, 5},
                  {{"x 1 2y"}, {" 3 4y"}, {" 5"}}},
        WriteCase{
            "nested groups", "(2(i1,2(1x,i1)),'.')"_fmt, {1, 2, 3, 4, 5, 6}, {{"1 2 34 5 6."}}},
        WriteCase{"blanks and case inside descriptors",
                  "( 2 X , F 8 . 2 , i 3 , 1 0 x , E 1 2 . 5 )"_fmt,
                  {0.5f, 7, 1234.5f},
                  {{"       .50  7" + blanks(10) + "  .12345E+04"}}},
        WriteCase{"text after the final parenthesis", "(i3) then 'junk"_fmt, {7}, {{"  7"}}},
        WriteCase{"quotes hold apostrophes and punctuation",
                  "('it''s a),(b?',i2,'''')"_fmt,
                  {1},
                  {{"it's a),(b? 1'"}}},
        WriteCase{"H counts characters and takes anything",
                  "(4H\xC3\xAD ),I2)"_fmt,
                  {5},
                  {{"\xC3\xAD ), 5"}}},
        WriteCase{"H keeps a quote character", "(2H'a,i1)"_fmt, {5}, {{"'a5"}}},
        WriteCase{"repeated slash", "(i1,3/)"_fmt, {1}, {{"1"}, {""}, {""}, {""}}},
        WriteCase{"empty items everywhere", "(,,i2,,/,,i2,)"_fmt, {1, 2}, {{" 1"}, {" 2"}}},
        WriteCase{
            "skipped columns filled only when followed", "(i2,3x,'z',4x)"_fmt, {1}, {{" 1   z"}}},
        WriteCase{"A justifies by characters",
                  "(a6,'|',a2,'|',a,'|',a3)"_fmt,
                  {"\xC3\xB1u", "abc", "whole text", "\xE9t\xE9\xE9"},
                  {{"    \xC3\xB1u|ab|whole text|\xE9t\xE9"}}},
        WriteCase{"double reaches three-digit exponents",
                  "(e11.5,1x,e11.5)"_fmt,
                  {1.2345e100, -1.0e-101},
                  {{" .12345+101 -.10000-100"}}}));

TEST(FormatWriteErrors, WrongValueKindIsAProgrammingError) {
  CollectingSink sink;
  // An integer and a real are different kinds here: neither is converted to suit the descriptor,
  // and both directions are checked below.
  const std::vector<Value> real = {2.5f};
  const std::vector<Value> integer = {1};
  EXPECT_THROW(RuntimeFormat("(i3)").write(real, sink), std::logic_error);
  EXPECT_THROW(RuntimeFormat("(f8.2)").write(integer, sink), std::logic_error);
  EXPECT_THROW(RuntimeFormat("(e12.5)").write(integer, sink), std::logic_error);
  EXPECT_THROW(RuntimeFormat("(a4)").write(integer, sink), std::logic_error);
  const std::vector<Value> text = {"ab"};
  EXPECT_THROW(RuntimeFormat("(i3)").write(text, sink), std::logic_error);
}

// Every count of values, for formats of every shape, through the flat
// layout and through the walk of the items.
TEST(FormatWrite, LayoutAgreesWithTheWalkOfTheItems) {
  const char* const formats[] = {
      "(5X,I3,2x,3(2X,I4),/,10X,3(2X,I4))",
      "(5X,I3,2x,3(5X,i2),/,10X,3(5X,i2))",
      "(3x,i2,2(2x,i1,1x),4x)",
      "('a',3x,/,2x,i1,3x,\\)",
      "(2x,i1,3x,$,4x,i1)",
      "(i1,2(3x,2(1x,i1),2x),'e')",
      "(1x,2(i1,/),3x)",
      "(5x,3(4x),i2)",
      "(2x,i1,2(i2),3x)",
      "(i1,4x,2(/),i1)",
      "(2(3x))",
      "()",
      "(200(i1))",  // too long to lay out: walked
  };
  for (const char* text : formats) {
    const RuntimeFormat format(text);
    // Nine values exceed one pass of the formats that take seven, so reuse is covered too. The
    // values run from 1 to 9 and so fit the one-column i1 fields.
    for (int count = 0; count <= 9; ++count) {
      std::vector<Value> values;
      for (int v = 0; v < count; ++v) values.emplace_back(v + 1);
      const Format& laid_out = format;
      // Values are left after one pass and the reused part takes none. "(2(3x))" and "()"
      // therefore run with no values alone, while "(5x,3(4x),i2)" runs with every count because i2
      // follows its last group.
      if (laid_out.items()[0].values < values.size() && !laid_out.items()[0].restart_has_data) {
        continue;  // nowhere to write them: an error either way
      }
      // This checks agreement, not the text itself; the expected records are spelled out in the
      // cases above.
      EXPECT_EQ(written(format, values), written(laid_out.walked(), values))
          << text << " with " << count << " values";
    }
  }
}

// A record cut short by an error leaves nothing in the sink's buffer.
TEST(FormatWriteErrors, NoHalfRecordStaysInTheBuffer) {
  BufferSink sink;
  // The first value fills a record that the slash ends. The second goes into a new record, where
  // 2.5 then meets i3 and throws with "  2" already laid out.
  const std::vector<Value> values = {1, 2, 2.5f};
  EXPECT_THROW("(i3,/,i3,1x,i3)"_fmt.write(values, sink), std::logic_error);
  EXPECT_EQ(sink.records, std::vector<Record>{{"  1"}});
  // Three bytes are the ended record "  1"; the begun one has been taken back out.
  EXPECT_EQ(sink.held(), 3u);
}

TEST(FormatWriteErrors, ValuesWithNowhereToGoDoNotLoop) {
  CollectingSink sink;
  const std::vector<Value> one = {1};
  const std::vector<Value> two = {1, 2};
  EXPECT_THROW(RuntimeFormat("('x')").write(one, sink), std::logic_error);
  EXPECT_THROW(RuntimeFormat("(5x,'a',/,\\)").write(one, sink), std::logic_error);
  // The reused part, from the last group on, takes no value.
  EXPECT_THROW(RuntimeFormat("(i3,2('x'))").write(two, sink), std::logic_error);
  // The three formats share the sink, and none has written to it. The last could have placed its
  // first value, so the error comes before the output starts.
  EXPECT_TRUE(sink.records.empty());
  // With one value the same format is valid: after the last value, output runs on through the
  // literals to the end of the format.
  EXPECT_EQ(written("(i3,2('x'))"_fmt, one), std::vector<Record>{{"  1xx"}});
}

TEST(FormatParse, MalformedFormatsThrowInTheConstructor) {
  // Some of these fail for less plain reasons. In "(2'ab')" a count stands before quoted text,
  // which takes none, so the apostrophe is read as an unknown descriptor. In "(3)" the count is
  // followed by the parenthesis, which is no descriptor either.
  const char* const bad[] = {
      "",     "i3",   "(i3", "('abc)",  "(i3,q)", "(f8)",   "(f8.)", "(e12.0)", "(3H1)",
      "(0x)", "(a0)", "(i)", "(2'ab')", "(2(i3)", "(i3,p)", "x(i3)", "(3)",     "(i0)",
  };
  for (const char* text : bad) {
    // The braces matter: with parentheses the statement would declare a variable named text
    // instead of constructing a format from it.
    EXPECT_THROW(RuntimeFormat{text}, std::logic_error) << text;
  }
}

TEST(FormatParse, KeepsTextAndSurvivesMoves) {
  // So short a text is usually kept inside the std::string object itself, so a view of it does not
  // follow a move by itself.
  RuntimeFormat first("(i2)");
  RuntimeFormat second(std::move(first));
  EXPECT_EQ(second.text(), "(i2)");
  RuntimeFormat third("('x')");
  // The target already holds another format. The output " 3" below shows that the items of "(i2)"
  // replaced those of "('x')", not just the text.
  third = std::move(second);
  CollectingSink sink;
  const std::vector<Value> values = {3};
  third.write(values, sink);
  EXPECT_EQ(sink.records, std::vector<Record>{{" 3"}});
}

// `field_count` strings are read from `lines`; `records_taken` is how many lines must have been
// asked for, which can exceed what the fields needed.
struct ReadCase {
  const char* name;
  Format format;
  std::vector<std::string> lines;
  std::size_t field_count;
  std::vector<std::string> expected;
  std::size_t records_taken;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class FormatRead : public testing::TestWithParam<ReadCase> {};

TEST_P(FormatRead, FillsFieldsFromRecords) {
  const ReadCase& c = GetParam();
  // Declared outside the loop so that it lives through both passes, whatever the Format made from
  // it refers to.
  const RuntimeFormat at_run_time(c.format.text());
  for (const Format& format : {c.format, Format(at_run_time)}) {
    // The filler makes a field that read() leaves alone show up as "old" in the comparison.
    std::vector<std::string> fields(c.field_count, "old");
    std::vector<std::string*> pointers;
    // The pointers go to elements of `fields`, so the vector must not grow from here on.
    for (auto& f : fields) pointers.push_back(&f);
    LineSource source(c.lines);
    format.read(source, pointers);
    EXPECT_EQ(fields, c.expected) << c.format.text();
    EXPECT_EQ(source.taken(), c.records_taken) << c.format.text();
  }
}

// Cuts the line into `count` words of n bytes, padded with blanks. It counts bytes, so it suits
// plain ASCII lines such as kLong.
std::vector<std::string> words_of(std::string_view line, std::size_t n, std::size_t count) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < count; ++i) {
    // substr throws when its start lies past the end, hence the test; words beyond the line begin
    // empty and the resize fills them with blanks.
    std::string w(i * n < line.size() ? line.substr(i * n, n) : "");
    w.resize(n, ' ');
    out.push_back(w);
  }
  return out;
}

// The text up to and including COLUMNAS is exactly 80 characters, what 20A4 takes; "+EXTRA" must
// not reach a field.
const std::string kLong =
    "ARMADURA DE PRUEBA CON CUARENTA Y TANTOS CARACTERES PARA LLENAR OCHENTA "
    "COLUMNAS+EXTRA";

// Columns past the end of a line read as blanks, and X skips characters, so 1x passes the two-byte
// letter whole. In the group reuse case the first record fills three fields and the second starts
// at the group, where 1x skips its leading blank. A slash after the last field still takes a
// record, and so does a read with no fields.
INSTANTIATE_TEST_SUITE_P(
    Records, FormatRead,
    testing::Values(
        ReadCase{
            "title of 80 characters", "(20A4)"_fmt, {kLong, "next"}, 20, words_of(kLong, 4, 20), 1},
        ReadCase{"short line padded",
                 "(5a4)"_fmt,
                 {"Kg"},
                 5,
                 {"Kg  ", "    ", "    ", "    ", "    "},
                 1},
        ReadCase{"first character only", "(a1)"_fmt, {"si"}, 1, {"s"}, 1},
        ReadCase{"empty line gives a blank", "(a1)"_fmt, {""}, 1, {" "}, 1},
        ReadCase{"characters, not bytes",
                 "(A20)"_fmt,
                 {"T\xC3\xADtulo de prueba y m\xC3\xA1s"},
                 1,
                 {"T\xC3\xADtulo de prueba y m"},
                 1},
        ReadCase{"old single bytes kept", "(a3)"_fmt, {"\xEDndice"}, 1, {"\xEDnd"}, 1},
        ReadCase{"skip and next record",
                 "(2x,a2,/,1x,a3,10x,a2)"_fmt,
                 {"abcdef", "\xC3\xB1xyz"},
                 3,
                 {"cd", "xyz", "  "},
                 2},
        ReadCase{
            "reuse reads a new record", "(a2)"_fmt, {"ab", "cd", "ef"}, 3, {"ab", "cd", "ef"}, 3},
        ReadCase{"group reuse",
                 "(a1,2(1x,a1))"_fmt,
                 {"a b c d", " e f"},
                 5,
                 {"a", "b", "c", "e", "f"},
                 2},
        ReadCase{"no field still takes a record", "(a1)"_fmt, {"x", "y"}, 0, {}, 1},
        ReadCase{"slash after the last field is taken", "(a1,/)"_fmt, {"x", "y", "z"}, 1, {"x"}, 2},
        ReadCase{"plain A takes the rest", "(2x,a)"_fmt, {"abcdef"}, 1, {"cdef"}, 1}));

TEST(FormatReadErrors, OnlyTextSkipsAndSlashesCanBeRead) {
  // Each of these holds an item that clears input_only: a number, a literal in quotes or after H,
  // or a backslash.
  for (const char* text : {"(i3)", "(f8.2)", "('x',a1)", "(a1,\\)", "(1Hx)"}) {
    LineSource source({"abc"});
    std::string field;
    std::string* fields[] = {&field};
    EXPECT_THROW(RuntimeFormat(text).read(source, fields), std::logic_error) << text;
  }
}

TEST(FormatReadErrors, FieldsWithNowhereToGoDoNotLoop) {
  LineSource source({"ab", "cd"});
  std::string a, b;
  std::string* fields[] = {&a, &b};
  EXPECT_THROW(RuntimeFormat("(a1,2(1x))").read(source, fields), std::logic_error);
  // The first field could have been filled from "ab", but the shortage is found before a record is
  // asked for.
  EXPECT_EQ(source.taken(), 0u);
}

TEST(FormatReadErrors, EndOfDataComesFromTheSource) {
  LineSource source({"only"});
  std::string a, b;
  std::string* fields[] = {&a, &b};
  EXPECT_THROW(RuntimeFormat("(a4,/,a4)").read(source, fields), std::runtime_error);
  // The source's exception passes through read(), and the field filled before it keeps its text.
  EXPECT_EQ(a, "only");
}

}  // namespace
}  // namespace truss

namespace truss {
namespace {

// Numbers past their fields: counted as asterisks, or widened to the least
// width they fit in, in both ways of writing a format and into a sink's
// own buffer.
TEST(FieldWidening, CountsOrWidensEachFieldThatOverflows) {
  const Format format = "(1x,i3,f6.2,1x,e9.2,a)"_fmt;
  // 12345 needs five columns where i3 has three, and -1234.50 needs eight where f6.2 has six. The
  // last number fits e9.2 as .15+301, seven characters, so it must look the same in both modes.
  const std::vector<Value> values = {12345, -1234.5, 1.5e300, "|"};
  for (const Format& f : {format, format.walked()}) {
    for (const bool in_place : {false, true}) {
      for (const bool widen : {false, true}) {
        // New sinks for each combination, because records and the asterisk count add up over a
        // sink's life.
        CollectingSink collecting;
        BufferSink buffered;
        // The cast gives both branches the common type RecordSink; the two sink classes do not
        // convert to each other.
        RecordSink& sink = in_place ? static_cast<RecordSink&>(buffered) : collecting;
        sink.widen_fields = widen;
        f.write(values, sink);
        const std::vector<Record>& records = in_place ? buffered.records : collecting.records;
        // Stops the test here on a wrong count, since the next check indexes the first record.
        ASSERT_EQ(records.size(), 1u);
        // The nine asterisks are two fields side by side, three for i3 and six for f6.2. Widened
        // fields take just the columns they need, so no blank stands between 12345 and -1234.50.
        EXPECT_EQ(records[0].text, widen ? " 12345-1234.50   .15+301|" : " *********   .15+301|")
            << f.text() << (in_place ? " in place" : "");
        EXPECT_EQ(sink.asterisk_fields, widen ? 0 : 2);
      }
    }
  }
}

}  // namespace
}  // namespace truss

// The JSON and CSV files of a run read back: the report's numbers at full
// precision, the model as read, the warnings and the precision used.
#include "outputs/data_output.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "check/double_check.h"
#include "deriz/frame_variant.h"
#include "plantr/plane_variant.h"
#include "spactr/space_variant.h"
#include "testing/exact_frame.h"
#include "testing/exact_truss.h"
#include "testing/example_records.h"
#include "testing/folder_files.h"
#include "testing/report_tables.h"
#include "testing/run_fixture.h"

namespace truss {
namespace {

// A JSON value, from a reader that takes only valid JSON.
struct Json {
  // A value fills the field of its own kind and leaves the others at their defaults. A null
  // therefore reads as number 0 and empty text, so a test that must tell null from 0 has to look
  // at `kind`.
  enum Kind { kNull, kBool, kNumber, kString, kArray, kObject } kind = kNull;
  bool boolean = false;
  double number = 0;
  std::string text;
  std::vector<Json> items;
  std::map<std::string, Json> members;

  const Json& operator[](const std::string& key) const {
    // A static, so that the reference returned for an absent key outlives the call. A chain such
    // as j["a"]["b"] then goes on with a null value instead of stopping the test.
    static const Json missing;
    const auto found = members.find(key);
    // Records a failure but does not stop. To ask whether a key is absent, count it in `members`,
    // since looking it up here would itself fail the test.
    EXPECT_NE(found, members.end()) << key;
    return found == members.end() ? missing : found->second;
  }
  // An index past the end throws std::out_of_range, which ends the test as a failure, while an
  // absent key only records one.
  const Json& operator[](std::size_t i) const { return items.at(i); }
};

// A recursive descent reader: next() reads one value at pos_ and calls itself for the values
// inside it, and pos_ moves only forward. Since it is not set back, a reader serves for one call
// of whole().
class JsonReader {
 public:
  explicit JsonReader(std::string text) : text_(std::move(text)) {}

  // Throws on anything that is not one valid JSON value.
  Json whole() {
    Json value = next();
    blanks();
    // Without this check "{} x" would pass as an empty object, because next() stops at the end of
    // the first value.
    if (pos_ != text_.size()) fail("text after the value");
    return value;
  }

 private:
  // Being noreturn, it can end a branch that has no value to return. The exception leaves whole()
  // and fails the test that asked for the parse, with the byte position in its text.
  [[noreturn]] void fail(const std::string& why) const {
    throw std::runtime_error(why + " at " + std::to_string(pos_));
  }
  void blanks() {
    while (pos_ < text_.size() && std::string(" \t\r\n").find(text_[pos_]) != std::string::npos) {
      ++pos_;
    }
  }
  // Skips blanks first, even when `c` turns out not to be there, so blanks are allowed around
  // every brace, bracket, comma and colon without a word from the callers.
  bool take(char c) {
    blanks();
    if (pos_ < text_.size() && text_[pos_] == c) return ++pos_, true;
    return false;
  }
  void expect(char c) {
    if (!take(c)) fail(std::string("expected ") + c);
  }
  // Does not skip blanks: next() has done so. It compares a prefix, so "truex" matches "true" and
  // leaves the "x", which the enclosing array, object or whole() then rejects.
  bool word(const char* w) {
    const std::string s = w;
    if (text_.compare(pos_, s.size(), s) != 0) return false;
    pos_ += s.size();
    return true;
  }
  void utf8(unsigned code, std::string& out) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  // Reads a quoted string, for keys and values alike, and returns its bytes with the escapes
  // resolved. Bytes from 0x80 up are copied as they are, so UTF-8 in the text comes out unchanged.
  std::string string() {
    expect('"');
    std::string out;
    for (;;) {
      if (pos_ >= text_.size()) fail("unterminated string");
      // Unsigned, because where char is signed a byte such as 0xC3 would be negative and the test
      // for control characters below would reject it.
      const auto c = static_cast<unsigned char>(text_[pos_++]);
      if (c == '"') return out;
      if (c < 0x20) fail("control character in a string");
      if (c != '\\') {
        out += static_cast<char>(c);
        continue;
      }
      // The .at() throws if the text ends right after the backslash, where a plain index would go
      // on past the last character.
      const char e = text_.at(pos_++);
      // The two strings run in parallel: the letter at an index of `simple` stands for the
      // character at the same index of `meant`. For "n", index 5 of the first, the second gives a
      // line feed.
      const std::string simple = "\"\\/bfnrt", meant = "\"\\/\b\f\n\r\t";
      if (e == 'u') {
        utf8(static_cast<unsigned>(std::stoul(text_.substr(pos_, 4), nullptr, 16)), out);
        pos_ += 4;
      } else if (simple.find(e) != std::string::npos) {
        out += meant[simple.find(e)];
      } else {
        fail("bad escape");
      }
    }
  }
  // Chooses by the first character after the blanks and leaves pos_ just after the value, which is
  // where the callers look for a comma or a closing bracket.
  Json next() {
    blanks();
    Json v;
    if (pos_ >= text_.size()) fail("no value");
    const char c = text_[pos_];
    if (c == '{') {
      v.kind = Json::kObject;
      ++pos_;
      // The empty object is settled before the loop, which demands a key each time round. That is
      // also why a comma before the closing brace fails: string() finds "}" where it needs a
      // quote.
      if (take('}')) return v;
      do {
        blanks();
        std::string key = string();
        expect(':');
        // A key that comes twice keeps its last value, and the order of the keys in the text is
        // lost, as the map sorts them.
        v.members[key] = next();
      } while (take(','));
      expect('}');
    } else if (c == '[') {
      v.kind = Json::kArray;
      ++pos_;
      if (take(']')) return v;
      // After a comma another value must follow, so "[1,]" fails: next() meets the "]" and finds
      // that it is not a value.
      do v.items.push_back(next());
      while (take(','));
      expect(']');
    } else if (c == '"') {
      v.kind = Json::kString;
      v.text = string();
    } else if (word("true") || word("false")) {
      v.kind = Json::kBool;
      // word() has already moved past the literal, so the two letters before pos_ tell which it
      // was: "true" ends in "ue", "false" in "se".
      v.boolean = text_[pos_ - 1] == 'e' && text_[pos_ - 2] == 'u';
    } else if (word("null")) {
    } else {
      // JSON numbers: no leading '+', '.', "inf" or "nan", which strtod takes.
      if (c != '-' && (c < '0' || c > '9')) fail("not a value");
      char* end = nullptr;
      v.kind = Json::kNumber;
      v.number = std::strtod(text_.c_str() + pos_, &end);
      // strtod leaves `end` at the first character that is not part of the number, so reading goes
      // on from there, at a comma or a bracket in a list.
      pos_ = static_cast<std::size_t>(end - text_.c_str());
    }
    return v;
  }

  std::string text_;
  std::size_t pos_ = 0;
};

Json parse(const std::string& text) { return JsonReader(text).whole(); }

// Splits lines at every comma, with no notion of quotes. An empty field in the middle is kept but
// one at the end of a line is dropped: "3,1,2," gives three fields. A test for an empty last field
// has to look at the raw text.
std::vector<std::vector<std::string>> csv_rows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(cell);
    rows.push_back(fields);
  }
  return rows;
}

// A printed number stands for the values within half its last digit.
void expect_prints_as(double full, double printed, double half_digit, const std::string& what) {
  // The factor just above 1 lets through a value that lies exactly at half a digit, such as 1.2345
  // printed as 1.235, where the subtraction in binary may come out a little over 0.0005.
  EXPECT_LE(std::fabs(full - printed), half_digit * (1 + 1e-9))
      << what << ": " << full << " " << printed;
}

// Fixture whose helpers write d.dat and run it into the report r.res, the JSON r.json and the CSV
// tables whose names start with "r-". The names are the same for each run, so a later run in a
// test replaces the files of an earlier one and what is needed from them must be read before.
class DataOutput : public RunFixture {
 protected:
  // Runs `t` without the dialogue with JSON and CSV files beside the report.
  RunResult analyse(const ExactTruss& t, const std::string& title = "Prueba") {
    write_file("d.dat", t.data_file(title));
    return run(t.space ? space_variant() : plane_variant(), "",
               {"--json", "r.json", "--csv", "r", "d.dat", "r.res"});
  }

  // Runs the frame `data` with JSON and CSV files beside the report.
  Json frame_json(const std::string& data) {
    write_file("d.dat", data);
    const RunResult r =
        run(frame::frame_variant(), "", {"--json", "r.json", "--csv", "r", "d.dat", "r.res"});
    // An EXPECT, since the ASSERT macros need a function that returns nothing. A failed run is
    // therefore still parsed, and a caller that must not go on after one has to ask HasFailure().
    EXPECT_EQ(r.status, 0) << r.errors;
    return parse(read_file("r.json"));
  }

  // The CSV tables hold exactly the JSON's results.
  void expect_csv_as_json(const Json& j, std::size_t components) {
    // Needs a run with one set of results and every value present: further cases put a "resultado"
    // column before the node, and an empty last field is lost in csv_rows(), which would shift or
    // shorten the rows indexed below.
    const Json& results = j["resultados"];
    struct Table {
      const char* file;
      const char* key;
    };
    for (const Table& t : {Table{"r-desplazamientos.csv", "desplazamientos"},
                           Table{"r-reacciones.csv", "reacciones"}}) {
      const auto rows = csv_rows(read_file(t.file));
      const Json& list = results[t.key];
      // One row more than the JSON list, for the headings. A failure here leaves this helper only;
      // the test that called it goes on.
      ASSERT_EQ(rows.size(), list.items.size() + 1) << t.file;
      EXPECT_EQ(rows[0][0], "nodo");
      EXPECT_EQ(rows[0].size(), components + 1);
      for (std::size_t i = 0; i < list.items.size(); ++i) {
        EXPECT_EQ(std::stod(rows[i + 1][0]), list[i]["nodo"].number);
        for (std::size_t c = 0; c < components; ++c) {
          // Compared without a tolerance, since both files write the same double in text that
          // reads back to it. `c + 1` steps over the node's column.
          EXPECT_EQ(std::strtod(rows[i + 1][c + 1].c_str(), nullptr), list[i]["valores"][c].number)
              << t.file;
        }
      }
    }
  }
};

// A plane truss on a pin and a roller turned 30 degrees: the JSON has the
// model as read and results that print as the report, right to the exact
// solution within single precision.
TEST_F(DataOutput, PlaneTrussOnAnInclinedRollerReadsBackAsTheReport) {
  ExactTruss t;
  t.nodes = {{0, 0, 0}, {4, 0, 0}, {2, 3, 0}};
  t.members = {{1, 2}, {2, 3}, {3, 1}};
  // Node 1 is held both ways. Node 2 is held only across its roller's plane, which is turned 30
  // degrees, so its restraint is along its own y axis and not the global one.
  t.supports = {{1, {1, 1, 0}}, {2, {0, 1, 0}, 30}};
  t.sections = {{0.001, 2e8}, {0.002, 2e8}};
  // The third member takes the second section, so a mistake that gives every member the first one
  // shows in the JSON and in the forces.
  t.section_of = {1, 1, 2};
  t.loads = {{3, 10, -20, 0}};
  const RunResult r = analyse(t);
  ASSERT_EQ(r.status, 0) << r.errors;
  const Json j = parse(read_file("r.json"));
  EXPECT_EQ(j["programa"].text, "PLANTR");
  EXPECT_EQ(j["titulo"].text, "Prueba");
  EXPECT_EQ(j["unidades"]["longitud"].text, "m");
  EXPECT_EQ(j["nodos"][1]["inclinacion"].number, 30);
  EXPECT_FALSE(j["nodos"][1]["restringido"][0].boolean);
  EXPECT_TRUE(j["nodos"][1]["restringido"][1].boolean);
  EXPECT_EQ(j["nodos"][2]["coordenadas"][1].number, 3);
  // The program reads the data in single precision and the JSON shows the value it used, so the
  // expected number is the float widened to double. The double 0.002 is a different number and
  // would not be equal.
  EXPECT_EQ(j["secciones"][1]["area"].number, double{0.002f});
  EXPECT_EQ(j["elementos"][2]["inicio"].number, 3);
  EXPECT_EQ(j["elementos"][2]["seccion"].number, 2);
  EXPECT_EQ(j["cargas"]["nodales"][0]["valores"][1].number, -20);
  EXPECT_FALSE(j["doble_precision"].boolean);
  EXPECT_FALSE(j["mecanismo"].boolean);
  EXPECT_EQ(j["avisos"].items.size(), 0u);
  // The lower bound matters as well: a residual left at zero would pass the upper one.
  EXPECT_GT(j["residuo_relativo"].number, 0.0);
  EXPECT_LT(j["residuo_relativo"].number, 1e-5);

  const PrintedResults printed = read_report(read_file("r.res"), false);
  const ExactSolution exact = solve_exactly(t);
  const Json& results = j["resultados"];
  ASSERT_EQ(results["desplazamientos"].items.size(), 3u);
  for (std::size_t n = 0; n < 3; ++n) {
    for (std::size_t c = 0; c < 2; ++c) {
      // The results are tested twice. Against the report the margin is half of its last printed
      // digit, and against the exact solution it is 1e-8, far below what three decimals can show.
      const double u = results["desplazamientos"][n]["valores"][c].number;
      expect_prints_as(u, printed.displacements[n][c], 0.0005, "desplazamiento");
      EXPECT_NEAR(u, exact.displacements[n][c], 1e-5 * 1e-3);
    }
  }
  ASSERT_EQ(results["reacciones"].items.size(), printed.reactions.size());
  for (std::size_t k = 0; k < printed.reactions.size(); ++k) {
    const Json& reaction = results["reacciones"][k];
    EXPECT_EQ(reaction["nodo"].number, printed.reactions[k].first);
    for (std::size_t c = 0; c < 2; ++c) {
      expect_prints_as(reaction["valores"][c].number, printed.reactions[k].second[c], 0.0005,
                       "reacción");
      // `first` is a node's number, counted from 1, while the exact reactions are indexed by node
      // from 0, hence the subtraction.
      EXPECT_NEAR(reaction["valores"][c].number,
                  exact.reactions[static_cast<std::size_t>(printed.reactions[k].first - 1)][c],
                  1e-4);
    }
  }
  for (std::size_t l = 0; l < 3; ++l) {
    const double axial = results["fuerzas"][l]["axial"].number;
    // Forces have four decimals in the report where displacements and reactions have three, so
    // half a digit is 0.00005 here.
    expect_prints_as(axial, printed.axial[l], 0.00005, "axial");
    EXPECT_NEAR(axial, exact.axial[l], 1e-4);
  }
  expect_csv_as_json(j, 2);
  const auto forces = csv_rows(read_file("r-fuerzas.csv"));
  ASSERT_EQ(forces.size(), 4u);
  EXPECT_EQ(forces[0], (std::vector<std::string>{"elemento", "axial"}));
  // Row 0 has the headings, so row 3 is member 3, which the JSON list has at index 2.
  EXPECT_EQ(std::strtod(forces[3][1].c_str(), nullptr), results["fuerzas"][2]["axial"].number);
}

// A tripod: three nodes held in every direction and a fourth that hangs on three members. Its
// three displacements and the three forces are fixed by statics and stiffness alone, which makes
// the exact solution a full check of the third coordinate.
TEST_F(DataOutput, SpaceTrussReadsBackAsTheReport) {
  ExactTruss t;
  t.space = true;
  t.nodes = {{0, 0, 0}, {3, 0, 0}, {0, 3, 0}, {1, 1, 4}};
  t.members = {{1, 4}, {2, 4}, {3, 4}};
  t.supports = {{1, {1, 1, 1}}, {2, {1, 1, 1}}, {3, {1, 1, 1}}};
  t.sections = {{0.001, 2e8}};
  t.section_of = {1, 1, 1};
  t.loads = {{4, 5, 2, -30}};
  const RunResult r = analyse(t);
  ASSERT_EQ(r.status, 0) << r.errors;
  const Json j = parse(read_file("r.json"));
  EXPECT_EQ(j["programa"].text, "SPACTR");
  EXPECT_EQ(j["dimensiones"].number, 3);
  EXPECT_EQ(j["nodos"][3]["coordenadas"][2].number, 4);
  // The flag makes the reader take three components for each node instead of two.
  const PrintedResults printed = read_report(read_file("r.res"), true);
  const ExactSolution exact = solve_exactly(t);
  // The loop takes node 4 alone, the one that can move; the other three are supports held in all
  // directions.
  for (std::size_t c = 0; c < 3; ++c) {
    const double u = j["resultados"]["desplazamientos"][3]["valores"][c].number;
    expect_prints_as(u, printed.displacements[3][c], 0.0005, "desplazamiento");
    EXPECT_NEAR(u, exact.displacements[3][c], 1e-8);
  }
  for (std::size_t l = 0; l < 3; ++l) {
    const double axial = j["resultados"]["fuerzas"][l]["axial"].number;
    expect_prints_as(axial, printed.axial[l], 0.00005, "axial");
    EXPECT_NEAR(axial, exact.axial[l], 1e-4);
  }
  expect_csv_as_json(j, 3);
}

// Where single precision leaves the stiff bar of two in series without a
// digit of its force, the data say double precision, with its warning.
TEST_F(DataOutput, DoublePrecisionIsSaidAndItsResidualIsSmall) {
  ExactTruss t;
  t.nodes = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  t.members = {{1, 2}, {2, 3}};
  // Nodes 2 and 3 are held along y because bars in one line give no stiffness across it. Without
  // that the structure would be a mechanism and the test would be of something else.
  t.supports = {{1, {1, 1, 0}}, {2, {0, 1, 0}}, {3, {0, 1, 0}}};
  // With unit lengths the stiffnesses are 2e4 and 2e12. Under a load of 1 the soft bar stretches
  // 5e-5 and the stiff one 5e-13, while neighbouring floats near 5e-5 are about 3.6e-12 apart, so
  // nodes 2 and 3 would get the same displacement in single precision.
  t.sections = {{1e-4, 2e8}, {1e-4 * 1e8, 2e8}};
  t.section_of = {1, 2};
  t.loads = {{3, 1, 0, 0}};
  const RunResult r = analyse(t);
  ASSERT_EQ(r.status, 0) << r.errors;
  const Json j = parse(read_file("r.json"));
  EXPECT_TRUE(j["doble_precision"].boolean);
  ASSERT_EQ(j["avisos"].items.size(), 1u);
  EXPECT_EQ(j["avisos"][0].text, "Los resultados se calcularon en doble precisión.");
  // A stiffness contrast of 1e8 leaves about 1e-8 of the double's digits.
  EXPECT_NEAR(j["resultados"]["fuerzas"][1]["axial"].number, 1.0, 1e-8);
  EXPECT_NEAR(j["resultados"]["fuerzas"][0]["axial"].number, 1.0, 1e-8);
  // Below the spacing of floats near 1, about 1.2e-7, so a residual at the level of single
  // precision would not pass. The tests of single precision runs allow 1e-5.
  EXPECT_LT(j["residuo_relativo"].number, 1e-8);
}

// A mechanism ends with its own status and not 0, yet the JSON and the CSV tables are written, and
// the test reads both.
TEST_F(DataOutput, AMechanismGivesItsModeAndWarning) {
  const RunResult r = analyse(swaying_square());
  EXPECT_EQ(r.status, kMechanismStatus) << r.errors;
  const Json j = parse(read_file("r.json"));
  EXPECT_TRUE(j["mecanismo"].boolean);
  // The console's note of the fields its meaningless displacements pass is
  // not the structure's: the record's warnings leave it out.
  EXPECT_NE(r.errors.find("Campos con asteriscos en el informe: "), std::string::npos);
  ASSERT_EQ(j["avisos"].items.size(), 1u);
  // rfind() from position 0 can match only at the start, so this asks whether the warning begins
  // with the phrase and leaves the rest of its text free.
  EXPECT_EQ(j["avisos"][0].text.rfind("AVISO: la estructura es inestable", 0), 0u)
      << j["avisos"][0].text;
  // The square sways: nodes 3 and 4 move alike along x, the held nodes
  // not at all along what holds them.
  const Json& mode = j["modo_del_mecanismo"];
  ASSERT_EQ(mode.items.size(), 4u);
  // The mode is a shape without a size of its own, so it is scaled: its largest component in
  // absolute value must be 1.
  double largest = 0;
  for (const Json& node : mode.items) {
    for (const Json& c : node.items) largest = std::max(largest, std::fabs(c.number));
  }
  EXPECT_DOUBLE_EQ(largest, 1.0);
  // Exact zeros, not small numbers: node 1 is held along both axes and node 2 along y.
  EXPECT_EQ(mode[0][0].number, 0);
  EXPECT_EQ(mode[0][1].number, 0);
  EXPECT_EQ(mode[1][1].number, 0);
  EXPECT_NEAR(mode[2][0].number, mode[3][0].number, 1e-9);
  // The absolute value, because a mode is as good with its sign turned round, to the left or to
  // the right.
  EXPECT_NEAR(std::fabs(mode[2][0].number), 1.0, 1e-9);
  // The tables of a mechanism still say what their columns hold.
  EXPECT_EQ(csv_rows(read_file("r-fuerzas.csv"))[0],
            (std::vector<std::string>{"elemento", "axial"}));
  EXPECT_EQ(csv_rows(read_file("r-desplazamientos.csv"))[0],
            (std::vector<std::string>{"nodo", "ux", "uy"}));
}

// A beam held fixed at both ends under a uniform load, as two members:
// wL^2/12 at the ends, wL^2/24 at mid-span, wL^4/384EI of deflection.
TEST_F(DataOutput, FixedBeamUnderUniformLoadReadsBackExactly) {
  // Two members of length 3 make the span of 6, with nodes 1 and 3 held in all three components
  // and a load of -10 on each member. Node 2 is at mid-span, so the deflection and moment there
  // are results at a node.
  write_file("d.dat",
             "Viga empotrada\nm\nkN\n3\n2\n1 0 0\n2 3 0\n3 6 0\n1 1 2\n2 2 3\n2\n1 1 1 1 0\n"
             "3 1 1 1 0\n1\n0.01 1e-4 2e8\n2\n1 2\n0\n2\n1 1 -10 0\n2 1 -10 0\n");
  const RunResult r =
      run(frame::frame_variant(), "", {"--json", "r.json", "--csv", "r", "d.dat", "r.res"});
  ASSERT_EQ(r.status, 0) << r.errors;
  const Json j = parse(read_file("r.json"));
  EXPECT_TRUE(j["giros"].boolean);
  // The inertia is a float widened to double, as every value read is, while 2e8 is a whole number
  // that single precision holds exactly and needs no such care.
  EXPECT_EQ(j["secciones"][0]["inercia"].number, double{1e-4f});
  EXPECT_EQ(j["secciones"][0]["modulo"].number, 2e8);
  const Json& load = j["cargas"]["cargas_en_elementos"][1];
  EXPECT_EQ(load["elemento"].number, 2);
  EXPECT_EQ(load["tipo"].text, "uniforme");
  EXPECT_EQ(load["valor"].number, -10);
  const Json& forces = j["resultados"]["fuerzas"];
  const double w = 10, span = 6;
  // Each end lists axial force, shear and moment, so index 2 is the moment. With w = 10 and L = 6
  // the values are 30 at the supports and 15 at mid-span, and the shear at the support is 30.
  EXPECT_NEAR(forces[0]["inicio"][2].number, w * span * span / 12, 1e-4);
  EXPECT_NEAR(forces[0]["fin"][2].number, w * span * span / 24, 1e-4);
  // The same size as at the left support but the opposite sign, since these are the moments that
  // act on the ends of the member.
  EXPECT_NEAR(forces[1]["fin"][2].number, -w * span * span / 12, 1e-4);
  EXPECT_NEAR(forces[0]["inicio"][1].number, w * span / 2, 1e-4);
  // The inertia in the formula is the float the program used. The deflection is 12960 / 7.68e6,
  // about 0.0016875, so the tolerance of 1e-9 asks for six digits.
  EXPECT_NEAR(j["resultados"]["desplazamientos"][1]["valores"][1].number,
              -w * std::pow(span, 4) / (384 * 2e8 * double{1e-4f}), 1e-9);
  EXPECT_LT(j["residuo_relativo"].number, 1e-5);
  expect_csv_as_json(j, 3);
  const auto rows = csv_rows(read_file("r-fuerzas.csv"));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"elemento", "axial_inicio", "cortante_inicio",
                                               "momento_inicio", "axial_fin", "cortante_fin",
                                               "momento_fin"}));
  // Row 2 is the second member and column 6 its last one: the member's number, three values at the
  // start and three at the end.
  EXPECT_EQ(std::strtod(rows[2][6].c_str(), nullptr), forces[1]["fin"][2].number);
  EXPECT_EQ(csv_rows(read_file("r-desplazamientos.csv"))[0],
            (std::vector<std::string>{"nodo", "ux", "uy", "giro"}));
  EXPECT_EQ(csv_rows(read_file("r-reacciones.csv"))[0],
            (std::vector<std::string>{"nodo", "rx", "ry", "momento"}));
}

// DERIZ's blocks and further loads are in the JSON as read: the hinges,
// the springs, the kinds by name with their values, a temperature; the
// joint without a rotation of its own has none (null, an empty CSV field);
// and the largest moment of each member.
TEST_F(DataOutput, FrameBlocksAndFurtherLoadsAreInTheJson) {
  // Nodes 2 to 4 form a gable whose ridge is node 3. The two hinges are end 2 of member 2 and end
  // 1 of member 3, which are both ends that meet there, so nothing gives node 3 a rotation.
  const Json j = frame_json(
      "Triarticulado\nm\nkN\n5\n4\n1 0 0\n2 0 4\n3 3 5\n4 6 4\n5 6 0\n"
      "1 1 2\n2 2 3\n3 3 4\n4 5 4\n2\n1 1 1 0 0\n5 1 1 0 0\n1\n0.01 1e-4 2e8\n4\n1 2 3 4\n"
      "0\n3\n2 8 -10\n3 8 -10\n1 3 0 -2 1 3.5\n"
      "ARTICULACIONES 2\n2 2\n3 1\nRESORTES 1\n4 0 0 250\n"
      "ASENTAMIENTOS 1\n5 0 -0.01 0\nTEMPERATURAS 1\n4 1.2e-5 15 0 0\n");
  ASSERT_EQ(j["articulaciones"].items.size(), 2u);
  EXPECT_EQ(j["articulaciones"][0]["elemento"].number, 2);
  EXPECT_EQ(j["articulaciones"][0]["extremo"].number, 2);
  EXPECT_EQ(j["articulaciones"][1]["extremo"].number, 1);
  ASSERT_EQ(j["resortes"].items.size(), 1u);
  EXPECT_EQ(j["resortes"][0]["nodo"].number, 4);
  EXPECT_EQ(j["resortes"][0]["constantes"][2].number, 250);
  ASSERT_EQ(j["asentamientos"].items.size(), 1u);
  EXPECT_EQ(j["asentamientos"][0]["nodo"].number, 5);
  EXPECT_EQ(j["asentamientos"][0]["valores"][1].number, double{-0.01f});
  // A settled support moves by exactly the settlement it was given, so its displacement is
  // compared without a tolerance.
  EXPECT_EQ(j["resultados"]["desplazamientos"][4]["valores"][1].number, double{-0.01f});
  const Json& loads = j["cargas"]["cargas_en_elementos"];
  // Three loads come from the list of member loads, in the order of the data, and the temperature
  // record follows them as a fourth entry. Index 2 is therefore the load on member 1.
  ASSERT_EQ(loads.items.size(), 4u);
  EXPECT_EQ(loads[0]["tipo"].text, "proyeccion_horizontal");
  EXPECT_EQ(loads[0]["valor"].number, -10);
  EXPECT_EQ(loads[2]["tipo"].text, "lineal");
  EXPECT_EQ(loads[2]["w2"].number, -2);
  EXPECT_EQ(loads[2]["b"].number, 3.5);
  EXPECT_EQ(loads[3]["tipo"].text, "temperatura");
  EXPECT_EQ(loads[3]["cambio_uniforme"].number, 15);
  EXPECT_EQ(loads[3]["coeficiente"].number, double{1.2e-5f});
  const Json& crown = j["resultados"]["desplazamientos"][2]["valores"];
  // The kind is tested because the number of a null reads as 0, which would look like a joint that
  // does not turn.
  EXPECT_EQ(crown[2].kind, Json::kNull);
  // Having no rotation is not the same as being held: the JSON must not show the crown as
  // restrained.
  EXPECT_FALSE(j["nodos"][2]["restringido"][2].boolean);
  const std::string csv = read_file("r-desplazamientos.csv");
  // Looks for node 3's row by its start in the raw text, since csv_rows() would drop the empty
  // last field that is in question.
  const std::size_t third = csv.find("\n3,");
  ASSERT_NE(third, std::string::npos) << csv;
  EXPECT_EQ(csv[csv.find('\n', third + 1) - 1], ',') << csv;  // its last field empty
  // Hinged at the crown: the rafters' largest moments are not there.
  const Json& largest = j["resultados"]["momentos_mayores"];
  ASSERT_EQ(largest.items.size(), 4u);
  EXPECT_NE(largest[1]["momento"].number, 0);
  // A rafter is sqrt(3*3 + 1*1), about 3.162, long, so a distance below 3.2 along it is short of
  // the crown or nearly so.
  EXPECT_LT(largest[1]["distancia"].number, 3.2);
}

// A frame's further CSV tables hold, value for value, what its JSON holds:
// the hinges, the springs with their forces (the reactions of their
// components), the settlements, the temperatures and the largest moments,
// which print as the report's table. A frame without the blocks writes only
// the tables every frame has.
TEST_F(DataOutput, AFramesBlocksAreInItsCsvTablesAsInItsJson) {
  // Node 2 is listed as a support that holds nothing: its entry only turns its axes 30 degrees, so
  // that its spring works along a slanted direction.
  const std::string structure =
      "Triarticulado\nm\nkN\n5\n4\n1 0 0\n2 0 4\n3 3 5\n4 6 4\n5 6 0\n"
      "1 1 2\n2 2 3\n3 3 4\n4 5 4\n3\n1 1 1 0 0\n2 0 0 0 30\n5 1 1 0 0\n1\n0.01 1e-4 2e8\n"
      "4\n1 2 3 4\n1\n4 3 0 5\n3\n2 8 -10\n3 8 -10\n1 3 0 -2 1 3.5\n";
  // The springs are typed for node 4 first and then for node 2, so the output in node order is not
  // just the order of the data.
  const Json j = frame_json(structure +
                            "ARTICULACIONES 2\n2 2\n3 1\nRESORTES 2\n4 0 0 250\n2 800 0 0\n"
                            "ASENTAMIENTOS 1\n5 0 -0.01 0\nTEMPERATURAS 2\n4 1.2e-5 15 0 0\n"
                            "1 1e-5 -10 20 0.3\n");
  // frame_json() can only record a failed run. Without this the comparisons below would go on with
  // files that may not exist.
  ASSERT_FALSE(HasFailure());
  auto number = [](const std::string& field) { return std::strtod(field.c_str(), nullptr); };

  const auto hinges = csv_rows(read_file("r-articulaciones.csv"));
  ASSERT_EQ(hinges.size(), 1 + j["articulaciones"].items.size());
  EXPECT_EQ(hinges[0], (std::vector<std::string>{"elemento", "extremo"}));
  // Written as k + 1 < size so that a table without rows does not wrap the unsigned subtraction
  // round to a huge count.
  for (std::size_t k = 0; k + 1 < hinges.size(); ++k) {
    EXPECT_EQ(number(hinges[k + 1][0]), j["articulaciones"][k]["elemento"].number);
    EXPECT_EQ(number(hinges[k + 1][1]), j["articulaciones"][k]["extremo"].number);
  }

  // The springs in node order, as the JSON has them. Node 4's force is its
  // reaction; node 2's support plane is turned 30 degrees, and its force
  // is in its own axes, as its constants are: -kx times its motion along x'.
  const auto springs = csv_rows(read_file("r-resortes.csv"));
  ASSERT_EQ(springs.size(), 3u);
  EXPECT_EQ(springs[0], (std::vector<std::string>{"nodo", "kx", "ky", "kgiro", "fuerza_x",
                                                  "fuerza_y", "momento"}));
  for (std::size_t k = 0; k < 2; ++k) {
    ASSERT_EQ(springs[k + 1].size(), 7u);
    EXPECT_EQ(number(springs[k + 1][0]), j["resortes"][k]["nodo"].number);
    for (std::size_t c = 0; c < 3; ++c) {
      EXPECT_EQ(number(springs[k + 1][1 + c]), j["resortes"][k]["constantes"][c].number);
    }
  }
  const Json& reactions = j["resultados"]["reacciones"];
  // Confirms that this entry is node 4 before its values are used, as the place in the list
  // depends on which nodes have reactions.
  ASSERT_EQ(reactions[2]["nodo"].number, 4);
  for (std::size_t c = 0; c < 3; ++c) {
    // Columns 0 to 3 are the node and the three constants, so the forces begin at column 4.
    EXPECT_EQ(number(springs[2][4 + c]), reactions[2]["valores"][c].number);
  }
  const Json& moved = j["resultados"]["desplazamientos"][1]["valores"];
  // The JSON gives displacements along the global axes, so node 2's motion is projected on its own
  // x axis: ux cos 30 + uy sin 30. The spring pushes back against that motion, hence the minus
  // sign below.
  const double along = moved[0].number * std::cos(std::numbers::pi / 6) +
                       moved[1].number * std::sin(std::numbers::pi / 6);
  EXPECT_NEAR(number(springs[1][4]), -800 * along, 1e-12 * 800 * std::fabs(along));
  // If the node had not moved, the comparison above would hold for a force of zero and prove
  // nothing.
  EXPECT_NE(along, 0);
  // Node 2 has no constant for y or for rotation, so those forces are zero. The text is compared
  // to make sure that it is a plain "0" and not "-0".
  EXPECT_EQ(springs[1][5], "0");
  EXPECT_EQ(springs[1][6], "0");

  const auto settled = csv_rows(read_file("r-asentamientos.csv"));
  ASSERT_EQ(settled.size(), 2u);
  EXPECT_EQ(settled[0], (std::vector<std::string>{"nodo", "dx", "dy", "giro"}));
  EXPECT_EQ(number(settled[1][0]), 5);
  for (std::size_t c = 0; c < 3; ++c) {
    EXPECT_EQ(number(settled[1][1 + c]), j["asentamientos"][0]["valores"][c].number);
  }

  const auto heated = csv_rows(read_file("r-temperaturas.csv"));
  ASSERT_EQ(heated.size(), 3u);
  EXPECT_EQ(heated[0], (std::vector<std::string>{"elemento", "coeficiente", "cambio_uniforme",
                                                 "diferencia", "peralte"}));
  // The JSON keeps temperatures among the member loads, so they are picked out by kind before
  // being matched with the rows. The pointers stay good because `j` is not changed.
  std::vector<const Json*> temperatures;
  for (const Json& load : j["cargas"]["cargas_en_elementos"].items) {
    if (load["tipo"].text == "temperatura") temperatures.push_back(&load);
  }
  ASSERT_EQ(temperatures.size(), 2u);
  for (std::size_t k = 0; k < 2; ++k) {
    EXPECT_EQ(number(heated[k + 1][0]), (*temperatures[k])["elemento"].number);
    // The names are in the order of the CSV columns after the member's number, so one index serves
    // for both.
    const char* keys[] = {"coeficiente", "cambio_uniforme", "diferencia", "peralte"};
    for (std::size_t c = 0; c < 4; ++c) {
      EXPECT_EQ(number(heated[k + 1][1 + c]), (*temperatures[k])[keys[c]].number) << keys[c];
    }
  }

  const auto largest = csv_rows(read_file("r-momentos-mayores.csv"));
  const Json& moments = j["resultados"]["momentos_mayores"];
  const auto printed = frame::read_largest_moments(read_file("r.res"));
  ASSERT_EQ(largest.size(), 5u);
  ASSERT_EQ(moments.items.size(), 4u);
  ASSERT_EQ(printed.size(), 4u);
  EXPECT_EQ(largest[0], (std::vector<std::string>{"elemento", "momento", "distancia"}));
  for (std::size_t l = 0; l < 4; ++l) {
    EXPECT_EQ(largest[l + 1][0], std::to_string(l + 1));
    const char* keys[] = {"momento", "distancia"};
    for (std::size_t c = 0; c < 2; ++c) {
      const double value = number(largest[l + 1][1 + c]);
      EXPECT_EQ(value, moments[l][keys[c]].number);
      // The report prints these with five significant digits, and half a unit of the last one is
      // at most 5e-5 of the value: for 1.0000 it is just 0.00005. A moment printed as zero must be
      // zero.
      expect_prints_as(value, printed[l][c], 5e-5 * std::fabs(printed[l][c]), keys[c]);
    }
  }

  // Without the blocks: the tables of every frame, and none of the others.
  for (const char* name : {"articulaciones", "resortes", "asentamientos", "temperaturas",
                           "momentos-mayores", "fuerzas"}) {
    // Takes away the first run's tables, or the checks below would find them and could not tell
    // what the second run wrote.
    std::filesystem::remove(folder_ / ("r-" + std::string(name) + ".csv"));
  }
  write_file("d.dat", structure);
  ASSERT_EQ(run(frame::frame_variant(), "", {"--csv", "r", "d.dat", "r.res"}).status, 0);
  EXPECT_TRUE(exists("r-fuerzas.csv"));
  EXPECT_TRUE(exists("r-momentos-mayores.csv"));
  for (const char* name : {"articulaciones", "resortes", "asentamientos", "temperaturas"}) {
    EXPECT_FALSE(exists("r-" + std::string(name) + ".csv")) << name;
  }
}

// With further cases and combinations the springs' forces and the largest
// moments are given for every set, after its label, as its JSON results
// have them; the settlements belong to their case.
TEST_F(DataOutput, AFramesCsvTablesGiveEverySetItsRows) {
  // The member loads belong to case 1, then come the spring, the settlement of case 1, a further
  // case with one point load and a combination of case 1 and twice case 2.
  const Json j = frame_json(
      "Portal\nm\nkN\n4\n3\n1 0 0\n2 0 4\n3 6 4\n4 6 0\n1 1 2\n2 2 3\n3 4 3\n"
      "2\n1 1 1 1 0\n4 0 1 0 0\n1\n0.01 1e-4 2e8\n3\n1 2 3\n1\n2 10 0 0\n1\n2 1 -5 0\n"
      "RESORTES 1\n4 3000 0 0\nASENTAMIENTOS 1\n1 0 -0.002 0\n"
      "CASOS 1\nViva\n0\n1\n2 2 -20 1.5\nCOMBINACIONES 1\nD + 2 L\n2\n1 1\n2 2\n");
  // Case 1 has no entry in "casos": its results stand at the top of the JSON, so the whole
  // document serves as the first set.
  const Json* sets[] = {&j, &j["casos"][0], &j["combinaciones"][0]};
  const char* labels[] = {"caso 1", "caso 2", "comb. 1"};
  const auto springs = csv_rows(read_file("r-resortes.csv"));
  const auto largest = csv_rows(read_file("r-momentos-mayores.csv"));
  ASSERT_EQ(springs.size(), 1 + 3u);
  // The headings and then three members for each of the three sets.
  ASSERT_EQ(largest.size(), 1 + 3 * 3u);
  EXPECT_EQ(springs[0][0], "resultado");
  EXPECT_EQ(largest[0],
            (std::vector<std::string>{"resultado", "elemento", "momento", "distancia"}));
  for (std::size_t s = 0; s < 3; ++s) {
    SCOPED_TRACE(labels[s]);
    const Json& results = (*sets[s])["resultados"];
    EXPECT_EQ(springs[1 + s][0], labels[s]);
    EXPECT_EQ(springs[1 + s][1], "4");
    const Json& reaction = results["reacciones"][1];
    ASSERT_EQ(reaction["nodo"].number, 4);
    // Node 4 has a spring along x and a support along y, so only the x component of its reaction
    // is the spring's force. With the label in column 0, that force is in column 5.
    EXPECT_EQ(std::strtod(springs[1 + s][5].c_str(), nullptr), reaction["valores"][0].number);
    EXPECT_NE(reaction["valores"][0].number, 0);
    for (std::size_t l = 0; l < 3; ++l) {
      // The rows run by set and then by member. Member 2 of the combination, with s = 2 and l = 1,
      // is row 1 + 6 + 1 = 8.
      const auto& row = largest[1 + 3 * s + l];
      EXPECT_EQ(row[0], labels[s]);
      EXPECT_EQ(row[1], std::to_string(l + 1));
      EXPECT_EQ(std::strtod(row[2].c_str(), nullptr),
                results["momentos_mayores"][l]["momento"].number);
      EXPECT_EQ(std::strtod(row[3].c_str(), nullptr),
                results["momentos_mayores"][l]["distancia"].number);
    }
  }
  // One row for three sets, as the settlement belongs to case 1 alone. Its value is the float
  // nearest to -0.002, written with all the digits of that double.
  EXPECT_EQ(
      csv_rows(read_file("r-asentamientos.csv")),
      (std::vector<std::vector<std::string>>{{"resultado", "nodo", "dx", "dy", "giro"},
                                             {"caso 1", "1", "0", "-0.0020000000949949026", "0"}}));
}

// A frame's further case keeps its own settlements (in "asentamientos" of
// its entry, not case 1's) and temperatures (among its member loads), and
// shows the settled support at its settlement.
TEST_F(DataOutput, AFramesFurtherCaseCarriesItsOwnSettlementsAndTemperatures) {
  write_file("d.dat",
             "Portal\nm\nkN\n4\n3\n1 0 0\n2 0 4\n3 6 4\n4 6 0\n1 1 2\n2 2 3\n3 4 3\n"
             "2\n1 1 1 1 0\n4 0 1 0 0\n1\n0.01 1e-4 2e8\n3\n1 2 3\n1\n2 10 0 0\n0\n"
             "CASOS 2\nAsiento\n0\n0\nASENTAMIENTOS 1\n4 0 -0.02 0\n"
             "Calor\n0\n1\n2 1 -3 0\nTEMPERATURAS 1\n2 1.2e-5 20 10 0.4\n");
  const RunResult r = run(frame::frame_variant(), "", {"--json", "r.json", "d.dat", "r.res"});
  ASSERT_EQ(r.status, 0) << r.errors;
  const Json j = parse(read_file("r.json"));
  // Counts the key because case 1 has no settlements, and looking up an absent key would record a
  // failure.
  EXPECT_EQ(j.members.count("asentamientos"), 0u);
  // Node 4 settles in case 2 only. In case 1 the same support must stay at exactly zero, which
  // shows that one case's settlement does not leak into another.
  EXPECT_EQ(j["resultados"]["desplazamientos"][3]["valores"][1].number, 0);
  const Json& settled = j["casos"][0];
  ASSERT_EQ(settled["asentamientos"].items.size(), 1u);
  EXPECT_EQ(settled["asentamientos"][0]["nodo"].number, 4);
  EXPECT_EQ(settled["asentamientos"][0]["valores"][1].number, double{-0.02f});
  EXPECT_EQ(settled["resultados"]["desplazamientos"][3]["valores"][1].number, double{-0.02f});
  EXPECT_TRUE(settled["cargas"]["cargas_en_elementos"].items.empty());
  const Json& warmed = j["casos"][1];
  EXPECT_EQ(warmed.members.count("asentamientos"), 0u);
  const Json& loads = warmed["cargas"]["cargas_en_elementos"];
  // The typed load and then the temperature, in the order in which the case gives them.
  ASSERT_EQ(loads.items.size(), 2u);
  EXPECT_EQ(loads[0]["tipo"].text, "uniforme");
  EXPECT_EQ(loads[1]["tipo"].text, "temperatura");
  EXPECT_EQ(loads[1]["diferencia"].number, 10);
  EXPECT_EQ(loads[1]["peralte"].number, double{0.4f});
}

// Each of PLANTR's actions is in the JSON as the data file has it: a forced
// displacement as the displacement (not times the support's stiffness), a
// member's temperature record and change of length as the member takes them.
TEST_F(DataOutput, EachLoadTypeIsRecordedAsRead) {
  ExactTruss t;
  t.nodes = {{0, 0, 0}, {4, 0, 0}, {2, 3, 0}};
  t.members = {{1, 2}, {2, 3}, {3, 1}};
  t.supports = {{1, {1, 1, 0}}, {2, {0, 1, 0}}};
  t.sections = {{0.001, 2e8}};
  t.section_of = {1, 1, 1};

  // The meaning of a record changes with this type. For 2 it is a node and its displacements, for
  // 3 a member with its coefficient and temperature change, for 4 a member and its change of
  // length.
  t.load_type = 2;
  // -0.0019 times 1.0E16 and back in single precision is not -0.0019.
  t.loads = {{2, 0, -0.0019, 0}};
  ASSERT_EQ(analyse(t).status, 0);
  Json j = parse(read_file("r.json"));
  EXPECT_EQ(j["cargas"]["tipo"].number, 2);
  EXPECT_EQ(j["cargas"]["nodales"][0]["valores"][0].number, 0);
  EXPECT_EQ(j["cargas"]["nodales"][0]["valores"][1].number, double{-0.0019f});
  EXPECT_NEAR(j["resultados"]["desplazamientos"][1]["valores"][1].number, -0.0019, 1e-9);

  t.load_type = 3;
  // The records come for members 2, 1 and 2 again. The JSON must list one action for each member
  // in the order of the members, so this also tests the sorting, and 40 must not appear.
  t.loads = {{2, 1.2e-5, 40, 0}, {1, 1e-5, 10, 0}, {2, 1.2e-5, 30, 0}};
  ASSERT_EQ(analyse(t).status, 0);
  j = parse(read_file("r.json"));
  const Json& actions = j["cargas"]["acciones_en_elementos"];
  ASSERT_EQ(actions.items.size(), 2u);  // member 2's last record is the one it takes
  EXPECT_EQ(actions[0]["elemento"].number, 1);
  EXPECT_EQ(actions[1]["elemento"].number, 2);
  EXPECT_EQ(actions[1]["coeficiente"].number, double{1.2e-5f});
  EXPECT_EQ(actions[1]["cambio_de_temperatura"].number, 30);
  // In this type the records speak of members, so none of them may turn up as a nodal load.
  EXPECT_EQ(j["cargas"]["nodales"].items.size(), 0u);

  t.load_type = 4;
  // Member 3 with a change of 0.002. The free node simply moves to fit it, and the force stays at
  // rounding level.
  t.loads = {{3, 0.002, 0, 0}};
  ASSERT_EQ(analyse(t).status, 0);
  j = parse(read_file("r.json"));
  EXPECT_EQ(j["cargas"]["acciones_en_elementos"][0]["cambio_de_longitud"].number, double{0.002f});
  // A statically determinate truss takes a change of length without force.
  EXPECT_NEAR(j["resultados"]["fuerzas"][2]["axial"].number, 0.0, 1e-6);
}

// Titles hold any bytes: the JSON stays valid, Latin-1 bytes become their
// characters and UTF-8 stays as it is.
TEST_F(DataOutput, TitlesOfAnyBytesGiveValidJson) {
  struct Case {
    std::string bytes;
    std::string read_back;
  };
  const Case cases[] = {
      {"Puente \"A\\B\"", "Puente \"A\\B\""},
      {"Secci\xF3n", "Secci\xC3\xB3n"},
      {"Secci\xC3\xB3n", "Secci\xC3\xB3n"},
      {"tab\there", "tab\there"},
      {"\xC3", "\xC3\x83"},                          // a sequence cut short
      {"\xE0\x80\xAF", "\xC3\xA0\xC2\x80\xC2\xAF"},  // an overlong form
      {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},  // a surrogate
  };
  // The reader refuses a raw control character and an open quote, so these titles parse only if
  // they were escaped. A byte that is not part of valid UTF-8 is taken as Latin-1 by itself: 0xE0
  // becomes C3 A0, 0x80 becomes C2 80.
  for (const Case& c : cases) {
    EXPECT_EQ(parse(json_string(c.bytes)).text, c.read_back) << c.bytes;
  }
  // Whole runs too, the title as the data file has it.
  ExactTruss t;
  // One bar is enough for a run, held along y at its far end so that it is not a mechanism.
  t.nodes = {{0, 0, 0}, {1, 0, 0}};
  t.members = {{1, 2}};
  t.supports = {{1, {1, 1, 0}}, {2, {0, 1, 0}}};
  t.sections = {{0.001, 2e8}};
  t.section_of = {1};
  t.loads = {{2, 1, 0, 0}};
  ASSERT_EQ(analyse(t, "Armadura \xF1o \"1\"").status, 0);
  // The byte 0xF1 comes back as the two bytes of the same character in UTF-8, and the quotes
  // survive the way through the data file and the JSON.
  EXPECT_EQ(parse(read_file("r.json"))["titulo"].text, "Armadura \xC3\xB1o \"1\"");
}

// The drawing tests take the shipped examples as hand-typed records; each
// must stay the structure its data file holds and the results its run prints.
TEST_F(DataOutput, TheDrawingTestsExampleRecordsAreTheShippedExamples) {
  struct Example {
    const Variant& variant;
    SolvedStructure typed;
  };
  const Example examples[] = {{plane_variant(), draw::plane_truss_example()},
                              {space_variant(), draw::space_truss_example()},
                              {frame::frame_variant(), draw::frame_example()}};
  // A value as typed stands for those within half a unit of its last
  // digit: trusses print fixed decimals, frames five significant digits.
  auto expect_as_typed = [](double run, double typed, double half_digit, bool significant,
                            const std::string& what) {
    double allowed = half_digit;
    if (significant && typed != 0.0) {
      // Half a unit of the fifth significant digit. For 123.45 the logarithm rounds down to 2, so
      // the last digit is 10^-2 and the margin 0.005. Zero has no logarithm and keeps
      // `half_digit`.
      allowed = 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(typed))) - 4);
    }
    EXPECT_LE(std::fabs(run - typed), allowed * (1 + 1e-9)) << what << ": " << run << " " << typed;
  };
  for (const Example& e : examples) {
    const SolvedStructure& s = e.typed;
    SCOPED_TRACE(s.program);
    std::filesystem::copy_file(std::filesystem::path(EXAMPLES_DIR) / (s.program + ".DAT"),
                               folder_ / "d.dat");
    const RunResult r = run(e.variant, "", {"--json", "r.json", "d.dat", "r.res"});
    ASSERT_EQ(r.status, 0) << r.errors;
    const Json j = parse(read_file("r.json"));
    // Cleared for the next example, since copy_file() throws if the target exists.
    std::filesystem::remove(folder_ / "d.dat");
    EXPECT_EQ(j["titulo"].text, s.title);
    EXPECT_EQ(j["unidades"]["longitud"].text, s.length_unit);
    EXPECT_EQ(j["unidades"]["fuerza"].text, s.force_unit);
    // Passes a typed number through single precision as the program does. A typed 0.1 is then
    // compared as 0.10000000149..., which is what the JSON shows.
    const auto as_read = [](double typed) { return double{static_cast<float>(typed)}; };
    // The number of values for a node, which is not the number of coordinates: a frame has two
    // coordinates and three components, the third a rotation.
    const auto components = static_cast<std::size_t>(s.components.count);
    ASSERT_EQ(j["nodos"].items.size(), s.nodes.size());
    for (std::size_t n = 0; n < s.nodes.size(); ++n) {
      const Json& node = j["nodos"][n];
      for (std::size_t c = 0; c < static_cast<std::size_t>(s.dimensions); ++c) {
        EXPECT_EQ(node["coordenadas"][c].number, as_read(s.nodes[n].position[c])) << n + 1;
      }
      for (std::size_t c = 0; c < components; ++c) {
        EXPECT_EQ(node["restringido"][c].boolean, s.nodes[n].restrained[c]) << n + 1;
      }
      EXPECT_EQ(node["inclinacion"].number, as_read(s.nodes[n].inclination_degrees)) << n + 1;
    }
    ASSERT_EQ(j["secciones"].items.size(), s.sections.size());
    for (std::size_t k = 0; k < s.sections.size(); ++k) {
      EXPECT_EQ(j["secciones"][k]["area"].number, as_read(s.sections[k].area));
      EXPECT_EQ(j["secciones"][k]["modulo"].number, as_read(s.sections[k].modulus));
      // Trusses have no inertia, and then the key itself must be missing from the JSON, not
      // present with a zero.
      if (s.sections[k].inertia) {
        EXPECT_EQ(j["secciones"][k]["inercia"].number, as_read(*s.sections[k].inertia));
      } else {
        EXPECT_EQ(j["secciones"][k].members.count("inercia"), 0u);
      }
    }
    ASSERT_EQ(j["elementos"].items.size(), s.members.size());
    for (std::size_t l = 0; l < s.members.size(); ++l) {
      const Json& member = j["elementos"][l];
      EXPECT_EQ(member["inicio"].number, s.members[l].start) << l + 1;
      EXPECT_EQ(member["fin"].number, s.members[l].end) << l + 1;
      EXPECT_EQ(member["seccion"].number, s.members[l].section) << l + 1;
    }
    const Json& loads = j["cargas"]["nodales"];
    ASSERT_EQ(loads.items.size(), s.nodal_loads.size());
    for (std::size_t k = 0; k < s.nodal_loads.size(); ++k) {
      EXPECT_EQ(loads[k]["nodo"].number, s.nodal_loads[k].node);
      for (std::size_t c = 0; c < components; ++c) {
        EXPECT_EQ(loads[k]["valores"][c].number, as_read(s.nodal_loads[k].value[c]));
      }
    }
    const Json& along = j["cargas"]["cargas_en_elementos"];
    ASSERT_EQ(along.items.size(), s.member_loads.size());
    for (std::size_t k = 0; k < s.member_loads.size(); ++k) {
      EXPECT_EQ(along[k]["elemento"].number, s.member_loads[k].member);
      // These examples use two kinds of member load, so whatever is not kind 1 is expected to be a
      // point load. An example with another kind would need more names here.
      EXPECT_EQ(along[k]["tipo"].text, s.member_loads[k].kind == 1 ? "uniforme" : "concentrada");
      EXPECT_EQ(along[k]["valor"].number, as_read(s.member_loads[k].value));
    }

    const Json& results = j["resultados"];
    // A rotation among the components marks the frame, whose numbers are compared by significant
    // digits. The trusses are compared by fixed decimals.
    const bool frame = s.components.any_rotation();
    ASSERT_EQ(results["desplazamientos"].items.size(), s.displacements.size());
    for (std::size_t n = 0; n < s.displacements.size(); ++n) {
      for (std::size_t c = 0; c < components; ++c) {
        expect_as_typed(results["desplazamientos"][n]["valores"][c].number, s.displacements[n][c],
                        0.0005, frame, "desplazamiento " + std::to_string(n + 1));
      }
    }
    ASSERT_EQ(results["reacciones"].items.size(), s.reactions.size());
    for (std::size_t k = 0; k < s.reactions.size(); ++k) {
      EXPECT_EQ(results["reacciones"][k]["nodo"].number, s.reactions[k].node);
      for (std::size_t c = 0; c < components; ++c) {
        expect_as_typed(results["reacciones"][k]["valores"][c].number, s.reactions[k].value[c],
                        0.0005, frame, "reacción " + std::to_string(s.reactions[k].node));
      }
    }
    ASSERT_EQ(results["fuerzas"].items.size(), s.member_forces.size());
    for (std::size_t l = 0; l < s.member_forces.size(); ++l) {
      const Json& f = results["fuerzas"][l];
      const std::string what = "fuerzas del elemento " + std::to_string(l + 1);
      if (!frame) {
        // A truss member has one force, so it is done after this comparison and does not reach the
        // two ends that a frame member has.
        expect_as_typed(f["axial"].number, s.member_forces[l][0], 0.00005, false, what);
        continue;
      }
      for (std::size_t c = 0; c < 3; ++c) {
        // The typed frame forces are six in a row, the start's three and then the end's. With a
        // margin of 0, a force typed as zero must be exactly zero in the run.
        expect_as_typed(f["inicio"][c].number, s.member_forces[l][c], 0, true, what);
        expect_as_typed(f["fin"][c].number, s.member_forces[l][3 + c], 0, true, what);
      }
    }
  }
}

// Covers a short decimal, a tiny and a huge value, a whole number and two that need many digits.
// Each must come back as the same double, not just a near one.
TEST_F(DataOutput, NumbersAreTheShortestTextThatReadsBack) {
  for (const double x : {0.1, 1e-7, 25.0, -0.0016875000437721610, 1.0 / 3.0, 6.02e23}) {
    const std::string text = number_text(x);
    EXPECT_EQ(std::strtod(text.c_str(), nullptr), x) << text;
    // A comma, as some locales use for decimals, would split the number into two CSV fields and
    // make the JSON invalid.
    EXPECT_EQ(text.find(','), std::string::npos);
  }
  EXPECT_EQ(number_text(0.1), "0.1");
  EXPECT_EQ(number_text(25.0), "25");
  // Negative zero equals zero, so reading it back could not tell them apart. The text itself must
  // have no sign.
  EXPECT_EQ(number_text(-0.0), "0");
}

// Further cases and combinations: each set's JSON results print as its part
// of the report, the CSV tables hold every set's rows after its label, and
// the envelopes in JSON and CSV are the extremes of the combinations' JSON.
// A frame's further case and combination carry their largest moments, as
// the runs of their loads alone do.
TEST_F(DataOutput, AFramesCasesCarryTheirLargestMoments) {
  const std::string structure =
      "Portal\nm\nkN\n4\n3\n1 0 0\n2 0 4\n3 6 4\n4 6 0\n1 1 2\n2 2 3\n3 4 3\n"
      "2\n1 1 1 1 0\n4 0 1 0 0\n1\n0.01 1e-4 2e8\n3\n1 2 3\n";
  const std::string dead = "1\n2 10 0 0\n1\n2 1 -5 0\n";
  const std::string live = "0\n2\n2 2 -20 1.5\n1 3 -4 -8 0 4\n";
  // The combination's loads worked out by hand: case 1 as it is, and twice case 2. The values -20,
  // -4 and -8 become -40, -8 and -16, while the distances 1.5, 0 and 4 stay as they are.
  const std::string sum = "1\n2 10 0 0\n3\n2 1 -5 0\n2 2 -40 1.5\n1 3 -8 -16 0 4\n";
  // Parses before it returns, so the results of one run are kept when the next one writes over
  // r.json.
  auto json_of = [&](const std::string& data) {
    write_file("d.dat", data);
    const RunResult r = run(frame::frame_variant(), "", {"--json", "r.json", "d.dat", "r.res"});
    EXPECT_EQ(r.status, 0) << r.errors;
    return parse(read_file("r.json"));
  };
  const Json j = json_of(structure + dead + "CASOS 1\nViva\n" + live +
                         "COMBINACIONES 1\nD + 2 L\n2\n1 1\n2 2\n");
  const Json& from_case = j["casos"][0]["resultados"]["momentos_mayores"];
  // These cannot be found by adding the cases' largest moments, since each case has its peak at a
  // different point of the member. A separate run with the summed loads gives the value to compare
  // with.
  const Json& from_combination = j["combinaciones"][0]["resultados"]["momentos_mayores"];
  const Json live_alone = json_of(structure + live), sum_alone = json_of(structure + sum);
  const Json& alone = live_alone["resultados"]["momentos_mayores"];
  const Json& summed = sum_alone["resultados"]["momentos_mayores"];
  // Pairs of pointers, so that the JSON trees are not copied into the list.
  for (const auto& [set, own] : {std::pair{&from_case, &alone}, {&from_combination, &summed}}) {
    ASSERT_EQ(set->items.size(), 3u);
    ASSERT_EQ(own->items.size(), 3u);
    for (std::size_t l = 0; l < 3; ++l) {
      for (const char* key : {"momento", "distancia"}) {
        const double expected = (*own)[l][key].number;
        // The second term keeps the margin above zero when the expected moment or distance is 0,
        // where a relative one alone would ask for equality.
        EXPECT_NEAR((*set)[l][key].number, expected, 1e-9 * std::fabs(expected) + 1e-9)
            << key << " " << l + 1;
      }
    }
  }
}

TEST_F(DataOutput, LoadCasesCombinationsAndEnvelopesReadBackAsTheReport) {
  std::string data = warren_truss(1).data_file("Casos");
  // Case 2 gives node 7 a forced displacement and case 3 heats member 3, so the three cases use
  // different types of load in one run.
  data +=
      "CASOS 2\nAsiento\n" + std::string("2\n1\n7 0 -0.01\n") + "Temperatura\n3\n1\n3 1.2E-5 40\n";
  // The second combination names case 3 before case 1 and has a negative factor, to show that the
  // terms keep the order and the signs in which they were typed.
  data += "COMBINACIONES 2\nA\n2\n1 1.2\n2 1.6\nB\n2\n3 -1\n1 0.9\n";
  write_file("d.dat", data);
  const RunResult r =
      run(plane_variant(), "", {"--json", "r.json", "--csv", "r", "d.dat", "r.res"});
  ASSERT_EQ(r.status, 0) << r.errors;
  const Json j = parse(read_file("r.json"));
  const std::vector<std::string> parts = report_parts(read_file("r.res"));
  // Case 1, two further cases, two combinations and the envelopes, each a part of the report. The
  // first five are in the same order as `sets` below.
  ASSERT_EQ(parts.size(), 1 + 2 + 2 + 1u);
  ASSERT_EQ(j["casos"].items.size(), 2u);
  ASSERT_EQ(j["combinaciones"].items.size(), 2u);
  // The list begins with case 2, because case 1 is the top of the JSON.
  EXPECT_EQ(j["casos"][0]["caso"].number, 2);
  EXPECT_EQ(j["casos"][0]["titulo"].text, "Asiento");
  EXPECT_EQ(j["casos"][0]["cargas"]["tipo"].number, 2);
  EXPECT_EQ(j["casos"][1]["cargas"]["acciones_en_elementos"][0]["elemento"].number, 3);
  EXPECT_EQ(j["combinaciones"][1]["terminos"][0]["caso"].number, 3);
  // Equal to the double 0.9 and not to its float: unlike the structure's data, factors keep their
  // full precision.
  EXPECT_EQ(j["combinaciones"][1]["terminos"][1]["factor"].number, 0.9);
  std::vector<const Json*> sets = {&j, &j["casos"][0], &j["casos"][1], &j["combinaciones"][0],
                                   &j["combinaciones"][1]};
  const char* const labels[] = {"caso 1", "caso 2", "caso 3", "comb. 1", "comb. 2"};
  for (std::size_t s = 0; s < sets.size(); ++s) {
    SCOPED_TRACE(labels[s]);
    const Json& results = (*sets[s])["resultados"];
    const PrintedResults printed = read_report(parts[s], false);
    ASSERT_EQ(results["desplazamientos"].items.size(), printed.displacements.size());
    for (std::size_t n = 0; n < printed.displacements.size(); ++n) {
      for (std::size_t c = 0; c < 2; ++c) {
        expect_prints_as(results["desplazamientos"][n]["valores"][c].number,
                         printed.displacements[n][c], 0.0005, "desplazamiento");
      }
    }
    ASSERT_EQ(results["reacciones"].items.size(), printed.reactions.size());
    for (std::size_t k = 0; k < printed.reactions.size(); ++k) {
      for (std::size_t c = 0; c < 2; ++c) {
        expect_prints_as(results["reacciones"][k]["valores"][c].number,
                         printed.reactions[k].second[c], 0.0005, "reacción");
      }
    }
    ASSERT_EQ(results["fuerzas"].items.size(), printed.axial.size());
    for (std::size_t l = 0; l < printed.axial.size(); ++l) {
      expect_prints_as(results["fuerzas"][l]["axial"].number, printed.axial[l], 0.00005, "axial");
    }
    // The CSV rows of the set, after its label, are its JSON values.
    const auto rows = csv_rows(read_file("r-fuerzas.csv"));
    ASSERT_EQ(rows.size(), 1 + sets.size() * printed.axial.size());
    EXPECT_EQ(rows[0], (std::vector<std::string>{"resultado", "elemento", "axial"}));
    for (std::size_t l = 0; l < printed.axial.size(); ++l) {
      // Each set fills as many rows as there are members. With m members, the first row of "caso
      // 3" is 1 + 2m.
      const auto& row = rows[1 + s * printed.axial.size() + l];
      EXPECT_EQ(row[0], labels[s]);
      EXPECT_EQ(row[1], std::to_string(l + 1));
      EXPECT_EQ(std::strtod(row[2].c_str(), nullptr), results["fuerzas"][l]["axial"].number);
    }
  }
  const Json& envelopes = j["envolventes"];
  EXPECT_EQ(envelopes["sobre"].text, "combinaciones");
  const auto rows = csv_rows(read_file("r-envolvente-fuerzas.csv"));
  ASSERT_EQ(rows.size(), 1 + envelopes["fuerzas"].items.size());
  EXPECT_EQ(rows[0], (std::vector<std::string>{"elemento", "componente", "maximo", "por_maximo",
                                               "minimo", "por_minimo"}));
  for (std::size_t l = 0; l < envelopes["fuerzas"].items.size(); ++l) {
    const Json& entry = envelopes["fuerzas"][l]["valores"];
    const double a = j["combinaciones"][0]["resultados"]["fuerzas"][l]["axial"].number;
    const double b = j["combinaciones"][1]["resultados"]["fuerzas"][l]["axial"].number;
    // No tolerance: the envelope picks one of the two values and computes nothing new.
    EXPECT_EQ(entry["maximo"][0].number, std::max(a, b));
    // On a tie the first combination is named, both for the maximum and for the minimum, which is
    // why both conditions include equality.
    EXPECT_EQ(entry["por_maximo"][0].text, a >= b ? "comb. 1" : "comb. 2");
    EXPECT_EQ(entry["minimo"][0].number, std::min(a, b));
    EXPECT_EQ(entry["por_minimo"][0].text, a <= b ? "comb. 1" : "comb. 2");
    EXPECT_EQ(rows[1 + l][0], std::to_string(l + 1));
    EXPECT_EQ(std::strtod(rows[1 + l][2].c_str(), nullptr), entry["maximo"][0].number);
    EXPECT_EQ(rows[1 + l][3], entry["por_maximo"][0].text);
    EXPECT_EQ(std::strtod(rows[1 + l][4].c_str(), nullptr), entry["minimo"][0].number);
    EXPECT_EQ(rows[1 + l][5], entry["por_minimo"][0].text);
  }
  const Json& first = envelopes["desplazamientos"][1]["valores"];
  EXPECT_EQ(first["magnitud"].items.size(), 2u);
  EXPECT_EQ(first["por_magnitud"].items.size(), 2u);
}

// Without the blocks the JSON has none of their keys.
TEST_F(DataOutput, WithoutLoadCasesTheJsonHasNoneOfTheirKeys) {
  write_file("d.dat", warren_truss(3).data_file("Sin casos"));
  const RunResult r = run(plane_variant(), "", {"--json", "r.json", "d.dat", "r.res"});
  ASSERT_EQ(r.status, 0) << r.errors;
  const Json j = parse(read_file("r.json"));
  for (const char* key : {"casos", "combinaciones", "envolventes"}) {
    // The key has to be absent. An empty list would still be a change for whoever reads the JSON
    // of a run without cases.
    EXPECT_EQ(j.members.count(key), 0u) << key;
  }
}

// A JSON or CSV file that cannot be written whole (a limit on the size of
// files stands for a full device: the first block, one on the way, the
// last) ends the run with the error report naming it and status 1, and
// leaves the earlier file as it was; the tables written before it are the
// new ones, those after it not begun.
TEST_F(DataOutput, AFileThatCannotBeWrittenWholeLeavesTheEarlierOne) {
  ExactTruss girder = warren_girder(300);
  // A section lists 200 members at most.
  girder.sections.assign(8, girder.sections[0]);
  for (std::size_t e = 0; e < girder.section_of.size(); ++e) {
    // Deals the members round eight equal sections, which leaves the structure the same and has
    // room for 1600 members.
    girder.section_of[e] = static_cast<int>(e % 8) + 1;
  }
  std::string data = girder.data_file("Viga");
  data += "CASOS 1\nViento\n1\n2\n3 5 -2\n5 5 2\nCOMBINACIONES 1\nD + V\n2\n1 1.2\n2 1.6\n";
  write_file("d.dat", data);
  const std::vector<std::string> both = {"--palabras", "200000", "--json", "r.json",
                                         "--csv",      "r",      "d.dat"};
  const RunResult whole = run(plane_variant(), "", both);
  ASSERT_EQ(whole.status, 0) << whole.errors;
  const auto complete = folder_entries(folder_);
  // The data file, the JSON and six CSV tables. No report name is given to these runs, so r.res is
  // not among them.
  ASSERT_EQ(complete.size(), 1 + 1 + 6u);
  for (const auto& entry : complete) {
    // Gives every output an older content that no run would write, so that a file left alone can
    // be told from one written anew.
    if (entry.first != "d.dat") write_file(entry.first, "antes\n");
  }
  const auto earlier = folder_entries(folder_);
  const std::size_t json = complete.at("r.json").size();
  const std::size_t forces = complete.at("r-fuerzas.csv").size();
  ASSERT_GT(json, 200000u);  // several blocks
  // Makes sure that a limit one byte short of the forces table still lets the displacements
  // through, so the run fails at the intended file.
  ASSERT_GT(forces - 1, complete.at("r-desplazamientos.csv").size());
  struct Case {
    std::vector<std::string> words;
    std::size_t limit;
    std::string fails;
  };
  // The limits strike the JSON at its start, its middle and its last byte. The last case leaves
  // the JSON out, since it would otherwise be the one to fail, and stops the forces table at its
  // last byte.
  const Case cases[] = {
      {both, 1000, "r.json"},
      {both, json / 2, "r.json"},
      {both, json - 1, "r.json"},
      {{"--palabras", "200000", "--csv", "r", "d.dat"}, forces - 1, "r-fuerzas.csv"},
  };
  for (const Case& c : cases) {
    // Only a status comes back from the limited run, so its error text is passed on through a
    // file.
    const int status = status_under_file_limit(c.limit, [&] {
      const RunResult r = run(plane_variant(), "", c.words);
      std::ofstream("err.txt") << r.errors;  // well within the limit
      return r.status;
    });
    EXPECT_EQ(status, 1) << c.fails << " " << c.limit;
    const std::string errors = read_file("err.txt");
    // Removed before the folder is compared, as it is the test's own file and not the program's.
    std::filesystem::remove(folder_ / "err.txt");
    // After the console's note of the precision used.
    EXPECT_NE(errors.find("\n? Error: Device full error in file " + c.fails + "\n"),
              std::string::npos)
        << errors;
    auto expected = earlier;
    if (c.fails == "r-fuerzas.csv") {
      for (const char* name : {"r-desplazamientos.csv", "r-reacciones.csv"}) {
        expected[name] = complete.at(name);
      }
    }
    // Comparing the whole folder also catches a file left over from the broken write. The ==
    // inside EXPECT_TRUE keeps a failure from printing the contents of every file.
    EXPECT_TRUE(folder_entries(folder_) == expected) << c.fails << " " << c.limit;
    // Puts the older contents back, since the last case replaces two tables and each case must
    // start from the same folder.
    for (const auto& entry : earlier) write_file(entry.first, entry.second);
  }
}

}  // namespace
}  // namespace truss

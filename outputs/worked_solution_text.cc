// The worked solution as text: one list of steps, written either as plain
// lines of at most 80 characters or as a LaTeX document.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "model/variant.h"
#include "outputs/solved_structure_from_tables.h"
#include "outputs/worked_solution.h"

namespace truss {
namespace {

// Columns of a matrix block: a row head of 5 and entries of 10 fit 80.
constexpr std::size_t kBlockColumns = 7;
// Limit for wrapped(), counted in screen columns and not in bytes. Tables, matrix rows and
// pictures don't pass through wrapped(), so their width depends on what they hold.
constexpr std::size_t kLineWidth = 78;

// `format` must take exactly one double, since nothing here checks it. A text longer than 63
// characters is cut to fit the buffer instead of running past it.
std::string printed(const char* format, double x) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, x);
  return buffer;
}

// A result: six significant digits in E notation; an exact zero is "0".
std::string result(double x) {
  // The comparison also holds for negative zero, so "-0.00000E+00" can't appear. A value such as
  // 1234.5 gives "1.23450E+03".
  if (x == 0.0) return "0";
  return printed("%.5E", x);
}

// A datum as read: the single-precision value in as many digits as it has.
std::string number_text(double x) {
  // Seven significant digits hide the noise of widening a float to a double: 0.1 read in single
  // precision is about 0.100000001 here and prints as "0.1". A negative zero prints as "-0", which
  // the next line turns into "0".
  std::string text = printed("%.7g", x);
  return text == "-0" ? "0" : text;
}

// A list in Spanish prose, with "y" before the last item: {1, 2, 3} gives "1, 2 y 3" and {4} gives
// "4". The word for an empty list agrees with "ecuaciones", the noun its callers put before it.
std::string numbers(const std::vector<std::int32_t>& list) {
  std::string text;
  for (std::size_t a = 0; a < list.size(); ++a) {
    text += (a == 0 ? "" : a + 1 == list.size() ? " y " : ", ") + std::to_string(list[a]);
  }
  return text.empty() ? "ninguna" : text;
}

// One block of columns of a matrix, its numbers under a common power of
// ten where the matrix's largest is out of the range that reads without one.
struct Block {
  std::size_t first, last;           // columns, from 0, last excluded
  int power = 0;                     // the block's numbers are times 10^power
  std::vector<std::string> entries;  // by row, then column within the block
};

// Both sinks take their matrix digits from here, so the plain and the LaTeX texts show the same
// numbers. `first` is expected to be a multiple of kBlockColumns below the column count, as the
// loops of both matrix() methods step it.
Block block_of(const HeadedMatrix& k, std::size_t first) {
  // The last block may be narrower: with 9 columns, first = 7 gives columns 7 and 8 and last = 9.
  // Callers must therefore index the entries by last - first and not by kBlockColumns.
  Block b{first, std::min(k.columns(), first + kBlockColumns), 0, {}};
  // Every block of a matrix takes the same power, so that a symmetric
  // matrix shows the same digits on both sides of its diagonal.
  double largest = 0.0;
  // The search runs over the whole matrix and not just this block's columns, which is what gives
  // the blocks their common power.
  for (const double x : k.entries) largest = std::max(largest, std::fabs(x));
  // The exponent is that of the largest entry in scientific notation: 2500 has log10 of about 3.4
  // and gives 3, 0.02 gives -2. A matrix of zeros keeps 0, since log10(0) is not finite and can't
  // be cast to an int.
  int exponent = largest > 0.0 ? static_cast<int>(std::floor(std::log10(largest))) : 0;
  // Rounding to six digits may reach the next power.
  if (largest > 0.0 && largest / std::pow(10.0, exponent) >= 9.999995) ++exponent;
  // Six significant digits for the largest entry, either by choosing the decimals or by taking out
  // a power of ten. An exponent of 2 leaves 3 decimals (123.456), 0 or -1 leaves 5 (1.23456,
  // 0.12346). An exponent of 3 sets power = 3, so 2500 is shown as 2.50000. A sign and these
  // digits take at most 8 characters, within the 10 of a column.
  int decimals = 5;
  if (exponent >= -1 && exponent <= 2) {
    decimals = 5 - std::max(exponent, 0);
  } else {
    b.power = exponent;
  }
  // With power 0 the scale is exactly 1, and the entries are printed unchanged.
  const double scale = std::pow(10.0, -b.power);
  const std::string format = "%." + std::to_string(decimals) + "f";
  for (std::size_t i = 0; i < k.rows(); ++i) {
    for (std::size_t j = b.first; j < b.last; ++j) {
      const double x = k(i, j);
      // An exact zero is a bare "0", so that the empty places of a matrix stand out from small
      // terms that have digits to show.
      std::string text = x == 0.0 ? "0" : printed(format.c_str(), x * scale);
      // A rounding of a tiny term is a plain zero, not a negative one.
      if (text.find_first_not_of("-0.") == std::string::npos) text = "0";
      // Entries go in by rows, so row i and column j within the block are found at i * (last -
      // first) + j. Both sinks rely on that order.
      b.entries.push_back(text);
    }
  }
  return b;
}

// A sign and at least two digits, as result() writes its exponents: 6 gives "1.0E+06" and -3 gives
// "1.0E-03".
std::string power_text(int power) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "1.0E%+03d", power);
  return buffer;
}

// Cells are unescaped text; the sink does the escaping and the aligning. A row may not have more
// cells than there are heads, because the plain sink sizes its columns from the heads and the
// LaTeX one declares as many columns as heads.
struct Table {
  std::vector<std::string> heads;
  std::vector<std::vector<std::string>> rows;
};

// Where the steps go: plain lines or LaTeX.
class Sink {
 public:
  virtual ~Sink() = default;
  // Must be the first call on a sink: the LaTeX one starts its text afresh here, so steps written
  // earlier would be lost.
  virtual void title(const std::string& text, const std::string& below) = 0;
  virtual void section(const std::string& text) = 0;
  virtual void subsection(const std::string& text) = 0;
  virtual void paragraph(const std::string& text) = 0;
  virtual void table(const Table& t) = 0;
  // `name` is plain text that the sink escapes if it needs to. The heads of `k` are equation or
  // component numbers and are printed as they are, not counted again from 1.
  virtual void matrix(const std::string& name, const HeadedMatrix& k) = 0;
  // Lines drawn in characters, whose columns must stay aligned; a sink may not wrap them or close
  // up their blanks.
  virtual void picture(const std::vector<std::string>& lines) = 0;
  // Returns the complete text and leaves the sink unchanged, so a second call gives the same
  // result.
  virtual std::string finish() = 0;
};

// Builds the text in one string as the calls arrive. It has to number the headings and align the
// columns itself, work that LaTeX does for the other sink.
class PlainSink final : public Sink {
 public:
  void title(const std::string& text, const std::string& below) override {
    out_ += text + "\n" + below + "\n";
  }
  void section(const std::string& text) override {
    // Numbers start at 1 because the counter is raised before it is printed. The subsection
    // counter restarts here, so the first subsection of section 4 is "4.1".
    ++section_;
    subsection_ = 0;
    out_ += "\n\n" + underlined(std::to_string(section_) + ". " + text, '=');
  }
  void subsection(const std::string& text) override {
    ++subsection_;
    out_ +=
        "\n" +
        underlined(std::to_string(section_) + "." + std::to_string(subsection_) + ". " + text, '-');
  }
  void paragraph(const std::string& text) override {
    out_ += "\n";
    for (const std::string& line : wrapped(text)) out_ += line + "\n";
  }
  void table(const Table& t) override {
    std::vector<std::size_t> width(t.heads.size());
    // Widths are measured with columns() and not size(): "Módulo E" has 9 bytes in UTF-8 but takes
    // 8 columns, and counting bytes would push its column out of line.
    for (std::size_t c = 0; c < t.heads.size(); ++c) width[c] = columns(t.heads[c]);
    for (const auto& row : t.rows) {
      for (std::size_t c = 0; c < row.size(); ++c) width[c] = std::max(width[c], columns(row[c]));
    }
    auto line = [&](const std::vector<std::string>& cells) {
      std::string text = " ";
      for (std::size_t c = 0; c < cells.size(); ++c) {
        // Cells are set to the right, with at least two blanks before them. The subtraction can't
        // go below zero, because width[c] is the largest of the heads and cells in that column.
        text += std::string(width[c] + 2 - columns(cells[c]), ' ') + cells[c];
      }
      // The trailing blanks come from a last cell that is empty. On a line of nothing but blanks
      // find_last_not_of gives npos, and npos + 1 is 0, so the whole line is cleared.
      text.erase(text.find_last_not_of(' ') + 1);  // an empty last head
      out_ += text + "\n";
    };
    out_ += "\n";
    line(t.heads);
    for (const auto& row : t.rows) line(row);
  }
  void matrix(const std::string& name, const HeadedMatrix& k) override {
    // A wide matrix is printed as successive blocks, one under the other, with the row heads
    // repeated. A matrix without columns writes nothing, not even its name.
    for (std::size_t first = 0; first < k.columns(); first += kBlockColumns) {
      const Block b = block_of(k, first);
      std::string head = "\n" + name;
      // The range is added only where the matrix is split. It cites the heads of the block's first
      // and last columns, so a split K_ff names its equations: free equations 3, 4, 7 and so on
      // read "columnas 3 a ...", not "columnas 1 a ...".
      if (k.columns() > kBlockColumns) {
        head += ", columnas " + std::to_string(k.column_heads[b.first]) + " a " +
                std::to_string(k.column_heads[b.last - 1]);
      }
      if (b.power != 0) head += ", por " + power_text(b.power);
      // The five blanks stand above the row heads, which take five characters, so that the column
      // heads fall over their entries.
      out_ += head + ":\n     ";
      for (std::size_t j = b.first; j < b.last; ++j) out_ += pad(std::to_string(k.column_heads[j]));
      out_ += "\n";
      const std::size_t width = b.last - b.first;
      for (std::size_t i = 0; i < k.rows(); ++i) {
        std::string row = std::to_string(k.row_heads[i]);
        // std::min keeps the unsigned subtraction from wrapping round to a huge count if a head
        // has more than five digits; such a head is printed whole, with no blanks before it.
        out_ += std::string(5 - std::min<std::size_t>(5, row.size()), ' ') + row;
        // The step from row to row is this block's own width: in the second block of a 9-column
        // matrix it is 2, so the first entry of row 1 is number 2.
        for (std::size_t j = 0; j < width; ++j) out_ += pad(b.entries[i * width + j]);
        out_ += "\n";
      }
    }
  }
  void picture(const std::vector<std::string>& lines) override {
    out_ += "\n";
    for (const std::string& line : lines) out_ += "  " + line + "\n";
  }
  std::string finish() override { return out_; }

 private:
  // Characters on the screen: UTF-8 continuation bytes take no column.
  static std::size_t columns(const std::string& text) {
    std::size_t n = 0;
    // The test adds 1 for a byte that begins a character and 0 for one of the form 10xxxxxx. It
    // must go through unsigned char, as a plain char may be negative.
    for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
  }
  // `text` in lines of at most kLineWidth columns, broken at blanks.
  static std::vector<std::string> wrapped(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    // The bound is inclusive so that the last word is handled by the same steps: there `end`
    // becomes text.size() and `start` then passes it, which ends the loop. Calling substr at
    // exactly text.size() is valid and gives an empty word.
    while (start <= text.size()) {
      std::size_t end = text.find(' ', start);
      if (end == std::string::npos) end = text.size();
      const std::string word = text.substr(start, end - start);
      // The 1 is the blank before the word. A line that is still empty takes its word whatever the
      // length, so a word wider than the limit stands whole on a line of its own and the loop
      // doesn't stall on it.
      if (!line.empty() && columns(line) + 1 + columns(word) > kLineWidth) {
        lines.push_back(line);
        line.clear();
      }
      line += (line.empty() ? "" : " ") + word;
      start = end + 1;
    }
    // An empty text yields no lines at all, and a paragraph made from it is just a blank line.
    if (!line.empty()) lines.push_back(line);
    return lines;
  }
  // A heading, in as many lines as it takes (a case's long title), over a
  // line of `rule` as long as its longest.
  static std::string underlined(const std::string& head, char rule) {
    std::string text;
    std::size_t longest = 0;
    for (const std::string& line : wrapped(head)) {
      text += line + "\n";
      longest = std::max(longest, columns(line));
    }
    return text + std::string(longest, rule) + "\n";
  }
  static std::string pad(const std::string& text) {
    // Counts bytes, which is enough for the digits, signs and points it is given. A text of ten
    // characters or more is returned without a blank, so it would touch the column before it.
    return std::string(10 - std::min<std::size_t>(10, text.size()), ' ') + text;
  }
  std::string out_;
  int section_ = 0;
  int subsection_ = 0;
};

// Text in LaTeX: its special characters escaped, and bytes that are not
// UTF-8 read as Latin-1; a character that a plain installation cannot
// typeset becomes "?".
std::string latex_escaped(const std::string& text) {
  std::string out;
  for (std::size_t a = 0; a < text.size(); ++a) {
    const auto c = static_cast<unsigned char>(text[a]);
    unsigned code = c;
    if (c >= 0x80) {
      // A valid sequence gives its character; a byte of none is Latin-1.
      const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 1;
      // A lead byte from 0xC2 to 0xF4 must have its whole sequence within the text. The length
      // test comes before the loop so that text[a + k] isn't read past the end. Stray continuation
      // bytes, 0xC0 and 0xC1 have length 1 and so count as Latin-1.
      bool valid = c < 0xF5 && length > 1 && a + length <= text.size();
      for (std::size_t k = 1; valid && k < length; ++k) {
        valid = (static_cast<unsigned char>(text[a + k]) & 0xC0) == 0x80;
      }
      if (valid) {
        // For "ó", the bytes C3 B3, this gives (3 << 6) | 0x33 = 0xF3, the same number that the
        // single Latin-1 byte F3 has. Sequences of three or four bytes are reduced to one "?".
        code = length == 2 ? ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(text[a + 1]) & 0x3Fu)
                           : '?';
        // Skips the continuation bytes already read; the loop's own ++a moves past the lead byte.
        // Without this they would be taken again as Latin-1 characters.
        a += length - 1;
      }
      // What a plain installation sets in type: Latin-1's letters and signs.
      if (code < 0xA0 || code == 0xAD) code = '?';
      // Written back as two bytes of UTF-8, the encoding that the preamble in title() declares:
      // 0xF3 becomes C3 B3 whether it came as one byte or as two. Two bytes suffice because the
      // code is below 0x800 here.
      if (code >= 0x80) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
        // Leaves out the switch, which handles ASCII. A character replaced by "?" has a code below
        // 0x80, so it does reach the switch and is written by its default case.
        continue;
      }
    }
    switch (code) {
      case '\\':
        // The empty braces end the command's name. Without them a letter after it would be read as
        // part of the name and a blank after it would be swallowed.
        out += "\\textbackslash{}";
        break;
      case '{':
      case '}':
      case '$':
      case '&':
      case '#':
      case '%':
      case '_':
        // For these characters a backslash in front is enough. The backslash itself can't be done
        // that way, since "\\\\" is a line break in LaTeX.
        out += '\\';
        out += static_cast<char>(code);
        break;
      case '~':
        out += "\\textasciitilde{}";
        break;
      case '^':
        out += "\\textasciicircum{}";
        break;
      case '<':
        out += "\\textless{}";
        break;
      case '>':
        out += "\\textgreater{}";
        break;
      case '|':
        out += "\\textbar{}";
        break;
      default:
        // Control characters, line breaks among them, become blanks, so that a text can't split a
        // LaTeX paragraph or a heading's argument.
        out += code < 0x20 ? ' ' : static_cast<char>(code);
    }
  }
  return out;
}

// Writes the same steps as LaTeX source. Headings are passed without numbers, because the article
// class numbers them; as the steps call in the same order, they agree with the numbers of the
// plain text. Names, headings, paragraphs and table cells are escaped here, while matrix entries
// and pictures go in as they are.
class LatexSink final : public Sink {
 public:
  void title(const std::string& text, const std::string& below) override {
    // Assigns where the other methods append: the preamble has to be the start of the document.
    out_ =
        "\\documentclass[10pt]{article}\n"
        "\\usepackage[utf8]{inputenc}\n"
        "\\usepackage{amsmath}\n"
        "\\setcounter{MaxMatrixCols}{20}\n"
        // Wide tables and seven-column blocks need more of an A4 page than
        // the class gives.
        "\\setlength{\\textwidth}{17cm}\n"
        "\\setlength{\\oddsidemargin}{-0.5cm}\n"
        "\\title{" +
        latex_escaped(text) + "}\n\\author{" + latex_escaped(below) +
        "}\n\\date{}\n\\begin{document}\n\\maketitle\n";
  }
  void section(const std::string& text) override {
    out_ += "\n\\section{" + latex_escaped(text) + "}\n";
  }
  void subsection(const std::string& text) override {
    out_ += "\n\\subsection{" + latex_escaped(text) + "}\n";
  }
  void paragraph(const std::string& text) override { out_ += "\n" + latex_escaped(text) + "\n"; }
  void table(const Table& t) override {
    // One right-set column per head. The count must cover the longest row, as LaTeX rejects a row
    // with more cells than the declared columns.
    out_ += "\n\\begin{center}\\footnotesize\n\\begin{tabular}{" +
            std::string(t.heads.size(), 'r') + "}\n";
    row(t.heads);
    out_ += "\\hline\n";
    for (const auto& r : t.rows) row(r);
    out_ += "\\end{tabular}\n\\end{center}\n";
  }
  // Each block with its heads: the column heads in a matrix above the
  // bracketed one and the row heads in one beside it, every cell of the
  // same width so that the heads stand over their columns.
  void matrix(const std::string& name, const HeadedMatrix& k) override {
    out_ += "\n\\noindent " + latex_escaped(name) + ":\n";
    // The text is set in math mode, which gives a true minus sign, and it isn't escaped. It must
    // therefore be valid math already, as the numbers from block_of() and the \scriptstyle heads
    // are.
    auto cell = [](const std::string& text) { return "\\makebox[4.2em][r]{$" + text + "$}"; };
    for (std::size_t first = 0; first < k.columns(); first += kBlockColumns) {
      const Block b = block_of(k, first);
      const std::size_t width = b.last - b.first;
      // The power stands before the brackets, beside the row heads; the
      // column heads leave its room.
      const std::string power = b.power != 0 ? "10^{" + std::to_string(b.power) + "} \\times " : "";
      // An outer array of two rows and two columns holds the parts: nothing and the column heads
      // above, the row heads and the bracketed block below. The \phantom takes the width of the
      // power without printing it, which keeps the heads over their columns when the power stands
      // before the bracket.
      out_ += "\\[\n\\begin{array}{@{}r@{\\;}c@{}}\n & \\phantom{" + power + "}\\begin{matrix}";
      for (std::size_t j = b.first; j < b.last; ++j) {
        out_ += (j == b.first ? "" : " & ") +
                cell("\\scriptstyle " + std::to_string(k.column_heads[j]));
      }
      out_ += "\\end{matrix} \\\\\n\\begin{matrix}";
      for (std::size_t i = 0; i < k.rows(); ++i) {
        // The parentheses make a std::string first, since two C strings can't be joined with +.
        // The separator goes before the items after the first, so none is left at the end.
        out_ += (i == 0 ? "" : " \\\\ ") + ("\\scriptstyle " + std::to_string(k.row_heads[i]));
      }
      out_ += "\\end{matrix} &\n" + power + "\\begin{bmatrix}\n";
      for (std::size_t i = 0; i < k.rows(); ++i) {
        for (std::size_t j = 0; j < width; ++j) {
          out_ += (j == 0 ? "" : " & ") + cell(b.entries[i * width + j]);
        }
        // The last row gets no line break, because one there would add an empty row inside the
        // brackets.
        out_ += i + 1 < k.rows() ? " \\\\\n" : "\n";
      }
      out_ += "\\end{bmatrix}\n\\end{array}\n\\]\n";
    }
  }
  void picture(const std::vector<std::string>& lines) override {
    // In a verbatim block LaTeX prints characters as they stand, in a fixed width. The lines must
    // not be escaped, or the backslashes would show.
    out_ += "\n\\begin{verbatim}\n";
    for (const std::string& line : lines) out_ += line + "\n";
    out_ += "\\end{verbatim}\n";
  }
  // The closing command is added to the returned copy and not to out_, so the document can be
  // finished again without a second ending.
  std::string finish() override { return out_ + "\n\\end{document}\n"; }

 private:
  void row(const std::vector<std::string>& cells) {
    for (std::size_t c = 0; c < cells.size(); ++c) {
      out_ += (c == 0 ? "" : " & ") + latex_escaped(cells[c]);
    }
    out_ += " \\\\\n";
  }
  std::string out_;
};

// The steps, in order, whichever the sink.
class Steps {
 public:
  // Keeps references only: the solution and the sink must outlive this object. d_ is the
  // solution's own data, used for the structure and for the loads of the first case; other cases
  // bring theirs in WorkedCase::loading.
  Steps(const WorkedSolution& s, Sink& out) : s_(s), d_(s.data), out_(out) {}

  void write() {
    out_.title("Solución paso a paso por el método de las rigideces", d_.program + ": " + d_.title);
    // The order of the sections is part of the text. Paragraphs refer to "paso 4", the supports,
    // and to "pasos 3 a 5", the assembly, the supports and the solution. A section put in before
    // these would make the references wrong.
    data();
    members();
    assembly();
    supports();
    out_.section("Solución");
    // The first case is worked in full within the main sections, so there must be at least one
    // case; front() on an empty list is undefined.
    solution(s_.cases.front(), false);
    // A single case with no combinations ends here. The factors of K_ff are shown when there is a
    // second use for them.
    if (s_.cases.size() == 1 && s_.combinations.empty()) return;
    factorization();
    // Starts at 1 because case 0 has been written above. The combinations come last, since they
    // refer back to the cases by number.
    for (std::size_t k = 1; k < s_.cases.size(); ++k) further_case(s_.cases[k]);
    for (const WorkedCombination& c : s_.combinations) combination(c);
  }

 private:
  std::string component(std::size_t j) const {
    // `j` counts from 0 and the variant's components from 1. A component without a name gives an
    // empty text, as a std::string can't be made from a null pointer.
    const char* name = variant().components(static_cast<int>(j) + 1).name;
    return name != nullptr ? name : "";
  }
  // Equation e (from 1): its node and component.
  void where(std::int32_t e, std::int32_t& node, std::size_t& j) const {
    // Searches the numbering of the nodes for `e`. If no node has it, `node` and `j` keep what the
    // caller put there, so a caller must set them first, as equation_cells() does.
    for (std::size_t n = 0; n < s_.equation_of_node.size(); ++n) {
      for (std::size_t a = 0; a < static_cast<std::size_t>(s_.ndof); ++a) {
        if (s_.equation_of_node[n][a] == e) {
          node = static_cast<std::int32_t>(n + 1);
          j = a;
          return;
        }
      }
    }
  }
  // The first three cells of a row headed "Ecuación", "Nodo", "Componente". The tables that use it
  // append their values after these, so their heads must begin with the same three.
  std::vector<std::string> equation_cells(std::int32_t e) const {
    std::int32_t node = 0;
    std::size_t j = 0;
    where(e, node, j);
    return {std::to_string(e), std::to_string(node), component(j)};
  }
  bool plane() const { return d_.dimensions == 2; }
  std::string units() const {
    return "longitud en " + d_.length_unit + ", fuerza en " + d_.force_unit;
  }

  void data() {
    out_.section("Datos tal como se leyeron");
    out_.paragraph(
        "Unidades: " + units() + ". Cada nodo tiene " + std::to_string(s_.ndof) +
        " componentes de desplazamiento" +
        (plane() ? "; en un nodo con apoyo inclinado, sus componentes x e y van según los ejes "
                   "girados del nodo."
                 : "."));
    // The heads are put together under the same conditions as the cells of the rows below. A
    // column added or moved in one place must be changed in the other too, or values end up under
    // the wrong head.
    Table nodes{{"Nodo", "x", "y"}, {}};
    if (!plane()) nodes.heads.push_back("z");
    nodes.heads.push_back("Códigos de apoyo");
    if (plane()) nodes.heads.push_back("Inclinación");
    nodes.heads.push_back("Ecuaciones");
    for (std::size_t n = 0; n < d_.nodes.size(); ++n) {
      const SolvedStructure::Node& node = d_.nodes[n];
      std::vector<std::string> row{std::to_string(n + 1)};
      for (int x = 0; x < d_.dimensions; ++x)
        row.push_back(number_text(node.position[static_cast<std::size_t>(x)]));
      std::string codes, equations;
      for (std::size_t j = 0; j < static_cast<std::size_t>(s_.ndof); ++j) {
        codes += std::string(j == 0 ? "" : " ") + (node.restrained[j] ? "1" : "0");
        // The node's equations stand in one cell in the order of its components: "4 5 6" says that
        // its second component is equation 5.
        equations += (j == 0 ? "" : " ") + std::to_string(s_.equation_of_node[n][j]);
      }
      row.push_back(codes);
      if (plane()) row.push_back(number_text(node.inclination_degrees));
      row.push_back(equations);
      nodes.rows.push_back(row);
    }
    // The heading paragraph is written after the table is built but before it is sent to the sink,
    // as the order of the calls is the order on the page.
    out_.paragraph(plane() ? "Nodos (código 1: componente restringida; inclinación en grados):"
                           : "Nodos (código 1: componente restringida):");
    out_.table(nodes);

    Table members{{"Elemento", "Nodos", "Longitud"}, {}};
    if (plane()) {
      members.heads.push_back("Ángulo");
    } else {
      members.heads.insert(members.heads.end(), {"cos x", "cos y", "cos z"});
    }
    members.heads.insert(members.heads.end(), {"Sección"});
    for (const WorkedMember& m : s_.members) {
      std::vector<std::string> row{std::to_string(m.number),
                                   std::to_string(m.start) + " a " + std::to_string(m.end),
                                   result(m.length)};
      if (plane()) {
        // atan2 keeps the quadrant, which an arc cosine of the x cosine would lose. Cosines 0.6
        // and 0.8 give 53.1301, and 0.6 and -0.8 give -53.1301; swapping the member's ends turns
        // the angle by 180 degrees.
        row.push_back(
            printed("%.4f", std::atan2(m.cosines[1], m.cosines[0]) * 180.0 / std::numbers::pi));
      } else {
        for (const double c : m.cosines) row.push_back(printed("%.6f", c));
      }
      row.push_back(std::to_string(m.section));
      members.rows.push_back(row);
    }
    out_.paragraph(plane() ? "Elementos (ángulo del eje del elemento con el eje x, en grados, del "
                             "nodo inicial al final):"
                           : "Elementos (cosenos directores del eje, del nodo inicial al final):");
    out_.table(members);

    Table sections{{"Sección", "Área"}, {}};
    // The first section decides whether the table has a column of inertias. Where it does, a later
    // section without one prints "0", so the rows keep the same number of cells.
    const bool inertia = !d_.sections.empty() && d_.sections[0].inertia.has_value();
    if (inertia) sections.heads.push_back("Inercia");
    sections.heads.push_back("Módulo E");
    for (std::size_t a = 0; a < d_.sections.size(); ++a) {
      const SolvedStructure::Section& p = d_.sections[a];
      std::vector<std::string> row{std::to_string(a + 1), number_text(p.area)};
      if (inertia) row.push_back(number_text(p.inertia.value_or(0.0)));
      row.push_back(number_text(p.modulus));
      sections.rows.push_back(row);
    }
    out_.paragraph("Secciones:");
    out_.table(sections);
    // These are the loads of the first case; further_case() calls the same method with its own
    // loading.
    loads_as_read(d_);
    numbering();
  }

  // Takes the loads from `d` and not from d_, so that it serves for a further case as well. The
  // number of components still comes from the solution, which the cases share.
  void loads_as_read(const SolvedStructure& d) {
    const char* kinds[] = {"", "Cargas en los nodos (ejes de cada nodo)",
                           "Desplazamientos forzados en los nodos (ejes de cada nodo)",
                           "Cambios de temperatura de los elementos",
                           "Cambios de longitud de los elementos"};
    // Load types count from 1, hence the empty first name. The clamp keeps the index within the
    // names: a type below 1 is headed as 1 and one above 4 as 4.
    out_.paragraph(std::string(kinds[std::clamp(d.load_type, 1, 4)]) + ":");
    if (d.load_type <= 2) {
      Table t{{"Nodo"}, {}};
      for (std::size_t j = 0; j < static_cast<std::size_t>(s_.ndof); ++j)
        t.heads.push_back(component(j));
      for (const auto& load : d.nodal_loads) {
        std::vector<std::string> row{std::to_string(load.node)};
        for (std::size_t j = 0; j < static_cast<std::size_t>(s_.ndof); ++j)
          row.push_back(number_text(load.value[j]));
        t.rows.push_back(row);
      }
      // A structure may be loaded along its members alone. The word stands in place of a table
      // that would have heads and no rows.
      if (t.rows.empty()) {
        out_.paragraph("ninguna.");
      } else {
        out_.table(t);
      }
    } else {
      Table t{{"Elemento"}, {}};
      if (d.load_type == 3) {
        t.heads.insert(t.heads.end(), {"Coeficiente térmico", "Cambio de temperatura"});
      } else {
        t.heads.push_back("Cambio de longitud");
      }
      for (const auto& a : d.member_actions) {
        // For type 3, `first` is the thermal coefficient and `second` the change of temperature.
        // For type 4, `first` is the change of length and there is no second column.
        std::vector<std::string> row{std::to_string(a.member), number_text(a.first)};
        if (d.load_type == 3) row.push_back(number_text(a.second));
        t.rows.push_back(row);
      }
      out_.table(t);
    }
    // One load of a kind above 2 moves the whole list to the general table, loads of kinds 1 and 2
    // included, so that a case has one table of member loads and not two.
    const bool further_kinds =
        std::any_of(d.member_loads.begin(), d.member_loads.end(),
                    [](const SolvedStructure::MemberLoad& load) { return load.kind > 2; });
    if (further_kinds) {
      // Each kind with its own values, in the order of its record.
      const char* const kinds[] = {"",      "uniforme", "concentrada", "lineal",     "axial",
                                   "axial", "momento",  "global",      "proyectada", "temperatura"};
      Table t{{"Elemento", "Clase", "", "Valores"}, {}};
      for (const auto& load : d.member_loads) {
        const int given = member_load_values(load.kind);
        std::string values;
        for (int a = 0; a < given; ++a) {
          // Kinds 1 and 2 hold their numbers in `value` and `distance`, the others in `values`. A
          // concentrated load of 10 at 2.5 with two values given prints "10  2.5".
          const double x = load.kind <= 2 ? (a == 0 ? load.value : load.distance)
                                          : load.values[static_cast<std::size_t>(a)];
          values += (a == 0 ? "" : "  ") + number_text(x);
        }
        // The kind's number is printed beside its name, and the bounds are tested before the name
        // is looked up: a kind outside 1 to 9 keeps its number and gets a blank name.
        t.rows.push_back({std::to_string(load.member), std::to_string(load.kind),
                          load.kind >= 1 && load.kind <= 9 ? kinds[load.kind] : "", values});
      }
      out_.paragraph("Cargas en los elementos (clase y valores como en el archivo de datos):");
      out_.table(t);
    } else if (!d.member_loads.empty()) {
      Table t{{"Elemento", "Clase", "Valor", "Distancia"}, {}};
      for (const auto& load : d.member_loads) {
        // This table is reached only if no kind is above 2. A uniform load has no distance, and
        // its cell is left empty instead of showing a 0 that could be read as a position.
        t.rows.push_back({std::to_string(load.member), load.kind == 1 ? "uniforme" : "concentrada",
                          number_text(load.value),
                          load.kind == 1 ? "" : number_text(load.distance)});
      }
      out_.paragraph(
          "Cargas en los elementos (perpendiculares al elemento, positivas hacia su eje y local):");
      out_.table(t);
    }
  }

  void numbering() {
    out_.subsection("Numeración de las ecuaciones y perfil de la matriz");
    out_.paragraph(
        "Las ecuaciones se numeran como en el archivo de datos: nodo por nodo y, en "
        "cada nodo, componente por componente (tabla de nodos). Perfil de la matriz "
        "de la estructura en esta numeración (X: un elemento acopla la fila y la "
        "columna; .: cero), con el medio ancho de banda " +
        std::to_string(s_.half_band) + ":");
    std::vector<std::vector<std::int32_t>> member_equations;
    // Collected in the numbering of the solution, in the form that profile() takes. The program's
    // numbering arrives in the same form, so one function draws both.
    for (const WorkedMember& m : s_.members) member_equations.push_back(m.equations);
    out_.picture(profile(s_.equations, member_equations));
    // An empty list means that there is no second numbering to show, and the step ends with one
    // picture.
    if (s_.program_member_equations.empty()) return;
    out_.paragraph(
        "El programa no resolvió el sistema en esta numeración: numeró las ecuaciones "
        "en otro orden de los nodos, que da una banda más angosta (el informe lo dice "
        "en \"MEDIO ANCHO DE BANDA\"). Perfil de la matriz en la numeración del "
        "programa, con el medio ancho de banda " +
        std::to_string(s_.program_half_band) +
        "; los resultados son los mismos, y esta solución sigue en la numeración de "
        "arriba:");
    out_.picture(profile(s_.equations, s_.program_member_equations));
  }

  // The profile of the matrix in a numbering, given as each member's
  // equations: X where some member couples the row and the column.
  static std::vector<std::string> profile(
      std::int32_t equations, const std::vector<std::vector<std::int32_t>>& member_equations) {
    const auto n = static_cast<std::size_t>(equations);
    // Equations count from 1 and the grid from 0, hence the a - 1 and b - 1 below. An equation
    // outside 1 to n would write beyond the grid.
    std::vector<std::string> grid(n, std::string(n, '.'));
    for (const auto& eqs : member_equations) {
      // Pairs each of a member's equations with all of them, itself included, so the picture is
      // symmetric and has its diagonal marked. A member with equations 1, 2, 5, 6 marks 16 places;
      // row 1, column 3 stays "." unless another member couples them.
      for (const std::int32_t a : eqs) {
        for (const std::int32_t b : eqs) {
          grid[static_cast<std::size_t>(a - 1)][static_cast<std::size_t>(b - 1)] = 'X';
        }
      }
    }
    // Five blanks match the four characters of the row number and the blank after it in the lines
    // below.
    std::vector<std::string> lines{"     "};
    // One digit per column keeps the heads over the grid, so they repeat after ten: columns 9, 10,
    // 11 read "901".
    for (std::size_t j = 1; j <= n; ++j) lines[0] += std::to_string(j % 10);
    for (std::size_t i = 0; i < n; ++i) {
      const std::string row = std::to_string(i + 1);
      lines.push_back(std::string(4 - std::min<std::size_t>(4, row.size()), ' ') + row + " " +
                      grid[i]);
    }
    return lines;
  }

  void members() {
    out_.section("Matrices de los elementos");
    out_.paragraph(
        "Para cada elemento: su matriz de rigidez k' en los ejes del elemento, la "
        "matriz de transformación T que lleva los desplazamientos de sus extremos de "
        "los ejes de los nodos a los del elemento, y su matriz en los ejes de los "
        "nodos, k = T' k' T, cuyas filas y columnas son las ecuaciones de sus nodos.");
    // The matrices follow the order in which they are derived: k' and T first, then their product
    // k in the axes of the nodes, and last the equations that tell where k goes in K.
    for (const WorkedMember& m : s_.members) {
      out_.subsection("Elemento " + std::to_string(m.number) + " (nodo " + std::to_string(m.start) +
                      " a nodo " + std::to_string(m.end) + ")");
      out_.paragraph("L = " + result(m.length) + "; sección " + std::to_string(m.section) + ".");
      out_.matrix("k' (ejes del elemento)", m.local);
      out_.matrix("T (de los ejes de los nodos a los del elemento)", m.transform);
      if (!plane()) {
        out_.paragraph(
            "En una barra en el espacio solo cuentan las filas 1 y 4 de T, los "
            "cosenos directores de su eje en cada extremo: k' no tiene rigidez "
            "fuera de ellas.");
      }
      out_.matrix("k = T' k' T (ejes de los nodos)", m.nodal);
      // Rows and columns of k follow the order of m.equations: with equations 1, 2, 5, 6 the term
      // in row 1, column 3 of k is added to row 1, column 5 of K.
      out_.paragraph("Sus términos van a las ecuaciones " + numbers(m.equations) +
                     ": el término de la fila a y la columna b de k se suma en K en la fila y la "
                     "columna de esas ecuaciones.");
    }
  }

  void assembly() {
    out_.section("Matriz de la estructura y vector de cargas");
    out_.paragraph(
        "K es la suma de las matrices k de todos los elementos, cada una en sus "
        "ecuaciones; es simétrica. Filas y columnas: todas las ecuaciones, las "
        "restringidas incluidas.");
    if (!s_.springs.empty()) {
      std::vector<std::int32_t> equations;
      std::vector<double> constants;
      // The springs come as pairs of equation and constant, while equation_table() wants two lists
      // that run in step; this splits them without changing their order.
      for (const auto& [e, k] : s_.springs) {
        equations.push_back(e);
        constants.push_back(k);
      }
      out_.paragraph(
          "Cada resorte suma su constante k en la diagonal de K, en la ecuación de su "
          "componente, que sigue libre:");
      out_.table(equation_table(equations, constants, "k"));
    }
    out_.matrix("K", s_.stiffness);
    out_.subsection("De dónde viene cada carga");
    // The section ends with the vector of the first case. The matrix above it serves the other
    // cases too, and their vectors are written by further_case().
    load_vector(s_.cases.front());
  }

  // Where each term of a case's load vector comes from, and the vector.
  void load_vector(const WorkedCase& c) {
    // The case's own loading, which for a further case differs from d_.
    const SolvedStructure& d = c.loading;
    if (d.load_type == 1 && !d.nodal_loads.empty()) {
      out_.paragraph(
          "Cada carga en un nodo va a la ecuación de su componente, en los ejes del "
          "nodo.");
    }
    if (d.load_type == 2) {
      out_.paragraph(
          "Un desplazamiento forzado de una componente restringida es u_r: no es una "
          "carga, pasa al segundo miembro del sistema reducido como -K_fr u_r (paso "
          "4). Dado en una componente libre, el programa lo toma como una fuerza de "
          "ese valor.");
    }
    // Explains the terms that come from the members before the table below shows their sums in its
    // fifth column.
    member_actions(c);
    Table t{{"Ecuación", "Nodo", "Componente", "En los nodos", "De los elementos", "F"}, {}};
    for (std::int32_t e = 1; e <= s_.equations; ++e) {
      std::vector<std::string> row = equation_cells(e);
      const auto x = static_cast<std::size_t>(e - 1);
      // The vectors of the case hold one entry per equation, restrained ones included, and are
      // read at e - 1. The total comes from c.loads and is not added up here.
      row.insert(row.end(),
                 {result(c.nodal_loads[x]), result(c.member_loads[x]), result(c.loads[x])});
      t.rows.push_back(row);
    }
    out_.paragraph("Vector de cargas F (ejes de los nodos):");
    out_.table(t);
  }

  // A row along a frame member and its own fixed-end forces: the
  // textbook's formula for the two kinds of a member held at both ends,
  // the values of the element's closed forms for the rest.
  static std::string along_text(const WorkedMemberLoads::Along& load, bool hinged) {
    // The fixed-end forces are in the order N, V, M at the start and then at the end, so 1 and 2
    // are V_i and M_i, 4 and 5 are V_j and M_j. The printed numbers come from here; the formulas
    // beside them are text and are not evaluated.
    const std::vector<double>& f = load.fixed_end;
    const auto& x = load.values;
    // The formula is for a member held at both ends, so a member with a hinge goes to the switch,
    // which names the load and lists the forces without a formula. For w = 2 and L = 6 the formula
    // gives V_i = V_j = -6, M_i = -6 and M_j = +6.
    if (load.kind == 1 && !hinged) {
      return "carga uniforme w = " + number_text(x[0]) + ": V_i = -w L / 2 = " + result(f[1]) +
             ", M_i = -w L^2 / 12 = " + result(f[2]) + ", V_j = -w L / 2 = " + result(f[4]) +
             ", M_j = +w L^2 / 12 = " + result(f[5]);
    }
    // For P = 10 at a = 2 on L = 6, b is 4: V_i = -10 x 16 x 10 / 216 = -7.407 and V_j = -10 x 4 x
    // 14 / 216 = -2.593, which add up to -P; M_i = -8.889 and M_j = +4.444.
    if (load.kind == 2 && !hinged) {
      return "carga concentrada P = " + number_text(x[0]) + " a a = " + number_text(x[1]) +
             " del nodo inicial (b = L - a): V_i = -P b^2 (3 a + b) / L^3 = " + result(f[1]) +
             ", M_i = -P a b^2 / L^2 = " + result(f[2]) +
             ", V_j = -P a^2 (a + 3 b) / L^3 = " + result(f[4]) +
             ", M_j = +P a^2 b / L^2 = " + result(f[5]);
    }
    std::string what;
    switch (load.kind) {
      case 1:
        what = "carga uniforme w = " + number_text(x[0]);
        break;
      case 2:
        what = "carga concentrada P = " + number_text(x[0]) + " a a = " + number_text(x[1]) +
               " del nodo inicial";
        break;
      case 3:
        // The values are stored as w1, w2, a, b, but the sentence joins each intensity to its
        // distance, so they are read in the order 0, 2, 1, 3.
        what = "carga lineal de w1 = " + number_text(x[0]) +
               " a la distancia a = " + number_text(x[2]) + " a w2 = " + number_text(x[1]) +
               " a la distancia b = " + number_text(x[3]);
        break;
      case 4:
        what = "carga axial uniforme p = " + number_text(x[0]);
        break;
      case 5:
        what = "carga axial concentrada P = " + number_text(x[0]) + " a a = " + number_text(x[1]) +
               " del nodo inicial";
        break;
      case 6:
        what = "momento concentrado M = " + number_text(x[0]) + " a a = " + number_text(x[1]) +
               " del nodo inicial";
        break;
      case 7:
        what = "carga uniforme en los ejes globales qx = " + number_text(x[0]) +
               ", qy = " + number_text(x[1]);
        break;
      case 8:
        what =
            "carga q = " + number_text(x[0]) + " en y global por unidad de proyección horizontal";
        break;
      case 9:
        what = "temperatura: coeficiente alfa = " + number_text(x[0]) +
               ", cambio uniforme dT = " + number_text(x[1]) +
               ", diferencia entre caras = " + number_text(x[2]) +
               ", peralte h = " + number_text(x[3]);
        break;
      case 11:
        // The first value tells which end settles, 1 for the start and another value for the end;
        // the other three are the movements dx, dy and the rotation.
        what = std::string("asentamiento del apoyo en el extremo ") +
               (x[0] == 1.0 ? "inicial" : "final") + " (ejes globales: dx = " + number_text(x[1]) +
               ", dy = " + number_text(x[2]) + ", giro " + number_text(x[3]) + ")";
        break;
      default:
        what = "carga de clase " + std::to_string(load.kind);
        break;
    }
    const char* names[] = {"N_i", "V_i", "M_i", "N_j", "V_j", "M_j"};
    std::string forces;
    // Stops at the shorter of the two lists, so that fewer forces than names, or more, can't be
    // read out of bounds.
    for (std::size_t a = 0; a < f.size() && a < std::size(names); ++a) {
      forces += std::string(a == 0 ? ": " : ", ") + names[a] + " = " + result(f[a]);
    }
    return what + forces;
  }

  void member_actions(const WorkedCase& c) {
    const SolvedStructure& d = c.loading;
    for (const WorkedMember& member : s_.members) {
      // The loads of the members are stored by member number, counted from 1, and not by their
      // place in s_.members.
      const WorkedMemberLoads& m = c.members[static_cast<std::size_t>(member.number - 1)];
      // One sentence for each action on this member, first the loads along it and then the changes
      // of temperature or length. If none is found the member is left out, with no heading and no
      // table.
      std::vector<std::string> why;
      for (const WorkedMemberLoads::Along& load : m.along) {
        why.push_back(along_text(load, m.released != 0));
      }
      // A member's components are those of its start followed by those of its end, so the end
      // begins at index ndof: 3 for a plane frame, 2 for a plane truss.
      const std::size_t far = static_cast<std::size_t>(s_.ndof);  // the end's axial component
      for (const auto& a : d.member_actions) {
        if (a.member != member.number) continue;
        why.push_back(d.load_type == 3 ? "cambio de temperatura dT = " + number_text(a.second) +
                                             " con coeficiente alfa = " + number_text(a.first) +
                                             ": N_i = E A alfa dT = " + result(m.fixed_end[0]) +
                                             ", N_j = -E A alfa dT = " + result(m.fixed_end[far])
                                       : "cambio de longitud e = " + number_text(a.first) +
                                             ": N_i = E A e / L = " + result(m.fixed_end[0]) +
                                             ", N_j = -E A e / L = " + result(m.fixed_end[far]));
      }
      if (why.empty()) continue;
      const char* const hinged[] = {"", " salvo su extremo inicial, articulado",
                                    " salvo su extremo final, articulado",
                                    " salvo sus dos extremos, articulados"};
      // `released` picks the ending of the sentence: 0 for none, 1 for a hinge at the start, 2 at
      // the end, 3 at both. The clamp keeps another value within the four texts.
      out_.paragraph("Elemento " + std::to_string(member.number) +
                     " (L = " + result(member.length) + "), empotrado en sus dos extremos" +
                     hinged[std::clamp(m.released, 0, 3)] + ":");
      for (const std::string& one : why) out_.paragraph("- " + one + ".");
      out_.paragraph(
          "Sus fuerzas de empotramiento f (ejes del elemento), la suma de las de "
          "arriba, y las cargas que pasan a los nodos, -T' f (ejes de los nodos):");
      Table t{{"Componente", "f", "Ecuación", "-T' f"}, {}};
      // fixed_end, equivalent and the member's equations run in step, component by component. Each
      // row thus shows the force in the member's axes and, separately, the load that goes to that
      // equation in the axes of the nodes; with the axes turned, the two numbers of a row needn't
      // be opposites.
      for (std::size_t a = 0; a < m.fixed_end.size(); ++a) {
        t.rows.push_back({std::to_string(a + 1), result(m.fixed_end[a]),
                          std::to_string(member.equations[a]), result(m.equivalent[a])});
      }
      out_.table(t);
    }
  }

  void supports() {
    out_.section("Apoyos: componentes libres y restringidas");
    out_.paragraph("Componentes libres (f): ecuaciones " + numbers(s_.free) +
                   ". Componentes restringidas (r): ecuaciones " + numbers(s_.restrained) +
                   ". Con ese orden, K u = F se parte en K_ff u_f + K_fr u_r = F_f y K_rf u_f + "
                   "K_rr u_r = F_r + R, donde R son las reacciones.");
    // A structure may have no free components, or no restrained ones; a block of K without rows or
    // columns is left out, and so is its name.
    if (!s_.free.empty()) out_.matrix("K_ff", s_.free_free);
    if (!s_.free.empty() && !s_.restrained.empty()) out_.matrix("K_fr", s_.free_restrained);
    reduced_system(s_.cases.front());
    // The figure of 1.0E16 makes the support a very stiff spring: a reaction of 1.0E5 would move
    // it by 1.0E-11. The largest such movement printed in this note is that of the first case.
    out_.paragraph(
        "Nota: el programa no quita las componentes restringidas de su sistema; suma una "
        "rigidez de apoyo de 1.0E16 en la diagonal de cada una (y, para un desplazamiento "
        "forzado, una carga de 1.0E16 por ese desplazamiento), de modo que allí el apoyo deja "
        "pasar un desplazamiento de la reacción dividida entre 1.0E16. En esta estructura es a "
        "lo más " +
        result(s_.cases.front().support_gap) +
        ", y el sistema reducido de arriba da las mismas cifras impresas: la diferencia no "
        "pasa de las últimas cifras del informe (cada corrida lo comprueba, y si la "
        "precisión simple no diera todas las cifras, el informe se haría con las de este "
        "sistema en doble precisión).");
  }

  // A case's displacements of the restrained components and the
  // right-hand side of its reduced system.
  void reduced_system(const WorkedCase& c) {
    Table t{{"Ecuación", "Nodo", "Componente", "u_r"}, {}};
    bool forced = false;
    // The table is filled while looking for a displacement other than zero. It is printed if there
    // is one; otherwise a sentence says that u_r = 0, and with no restrained components nothing is
    // said.
    for (const std::int32_t e : s_.restrained) {
      const double u = c.prescribed[static_cast<std::size_t>(e - 1)];
      forced = forced || u != 0.0;
      std::vector<std::string> row = equation_cells(e);
      row.push_back(result(u));
      t.rows.push_back(row);
    }
    if (forced) {
      out_.paragraph("Desplazamientos de las componentes restringidas:");
      out_.table(t);
    } else if (!s_.restrained.empty()) {
      out_.paragraph("Las componentes restringidas no se mueven: u_r = 0.");
    }
    Table rhs{{"Ecuación", "Nodo", "Componente", "F_f", "F_f - K_fr u_r"}, {}};
    // Two ways of indexing meet here: c.loads is read by equation number and c.reduced_rhs by
    // place among the free components. With free equations 3 and 5, the second row takes loads[4]
    // and reduced_rhs[1].
    for (std::size_t f = 0; f < s_.free.size(); ++f) {
      std::vector<std::string> row = equation_cells(s_.free[f]);
      row.push_back(result(c.loads[static_cast<std::size_t>(s_.free[f] - 1)]));
      row.push_back(result(c.reduced_rhs[f]));
      rhs.rows.push_back(row);
    }
    out_.paragraph("Sistema reducido K_ff u_f = F_f - K_fr u_r: " + std::to_string(s_.free.size()) +
                   " ecuaciones, medio ancho de banda " + std::to_string(s_.reduced_half_band) +
                   "; su segundo miembro:");
    out_.table(rhs);
  }

  // Per node (only the supported ones where `supported`), in global axes.
  void node_table(const std::vector<std::array<double, 3>>& values, bool supported) {
    Table t{{"Nodo"}, {}};
    const auto ndof = static_cast<std::size_t>(s_.ndof);
    for (std::size_t j = 0; j < ndof; ++j) t.heads.push_back(component(j));
    for (std::size_t n = 0; n < d_.nodes.size(); ++n) {
      const auto& held = d_.nodes[n].restrained;
      const bool sprung =
          std::any_of(d_.springs.begin(), d_.springs.end(), [n](const SolvedStructure::Spring& k) {
            return k.node == static_cast<std::int32_t>(n + 1);
          });
      // A node with a spring stays in the table of reactions even if its components are free,
      // because the force of the spring is given as that node's reaction. Nodes with neither a
      // support nor a spring are passed over.
      if (supported && !sprung && std::none_of(held.begin(), held.end(), [](bool b) { return b; }))
        continue;
      std::vector<std::string> row{std::to_string(n + 1)};
      for (std::size_t j = 0; j < ndof; ++j) row.push_back(result(values[n][j]));
      t.rows.push_back(row);
    }
    out_.table(t);
  }

  // A case's solution; a further case's displacements under a heading of
  // their own, as its other steps are.
  void solution(const WorkedCase& c, bool further) {
    // The first case has just opened the section "Solución" and needs no heading; a further case
    // has other subsections before this one.
    if (further) out_.subsection("Desplazamientos");
    const Table u = displacement_table(c.displacements);
    out_.paragraph(
        "Desplazamientos u (ejes de los nodos; (f) de resolver el sistema reducido, "
        "(r) los de los apoyos):");
    out_.table(u);
    if (!c.loading.settlements.empty()) {
      out_.paragraph(
          "Un asentamiento de un apoyo no es aquí un u_r: sus fuerzas de empotramiento en los "
          "elementos que llegan al apoyo están en el vector de cargas, y en el sistema la "
          "componente queda en 0. El informe da el nodo con su asentamiento, como la tabla que "
          "sigue.");
    }
    out_.paragraph("Desplazamientos en los ejes globales, como los da el informe:");
    // Displacements are listed for the whole set of nodes; the reactions below pass true to keep
    // to the supported ones.
    node_table(c.global_displacements, false);

    out_.subsection("Fuerzas en los extremos de los elementos");
    out_.paragraph(
        "Para cada elemento, en sus ejes: k' T u (u de sus ecuaciones) más sus fuerzas "
        "de empotramiento f.");
    for (const WorkedMember& member : s_.members) {
      const WorkedMemberLoads& m = c.members[static_cast<std::size_t>(member.number - 1)];
      Table t{{"Componente", "Ecuación", "u", "k' T u", "f", "Fuerza"}, {}};
      for (std::size_t a = 0; a < m.end_forces.size(); ++a) {
        const auto e = static_cast<std::size_t>(member.equations[a] - 1);
        // The part k' T u isn't computed again: it is the end force less the fixed-end force. If
        // the end force is 12 and f is -6, the row shows 18, -6 and 12. `a` counts the member's
        // components, while the displacement is looked up by equation number.
        t.rows.push_back({std::to_string(a + 1), std::to_string(member.equations[a]),
                          result(c.displacements[e]), result(m.end_forces[a] - m.fixed_end[a]),
                          result(m.fixed_end[a]), result(m.end_forces[a])});
      }
      out_.paragraph("Elemento " + std::to_string(member.number) + ":");
      out_.table(t);
    }

    out_.subsection("Reacciones");
    out_.paragraph("R = K_rf u_f + K_rr u_r - F_r, en los ejes de los nodos:");
    Table r{{"Ecuación", "Nodo", "Componente", "K_rf u_f + K_rr u_r", "F_r", "R"}, {}};
    for (std::size_t a = 0; a < s_.restrained.size(); ++a) {
      const std::int32_t e = s_.restrained[a];
      const double load = c.loads[static_cast<std::size_t>(e - 1)];
      std::vector<std::string> row = equation_cells(e);
      // As with the end forces, K_rf u_f + K_rr u_r is recovered from the reaction by adding the
      // load back. Reactions are stored by place in s_.restrained, loads by equation number.
      row.insert(row.end(), {result(c.reactions[a] + load), result(load), result(c.reactions[a])});
      r.rows.push_back(row);
    }
    out_.table(r);
    spring_forces(c.spring_forces);
    out_.paragraph("Reacciones en los ejes globales, como las da el informe:");
    node_table(c.global_reactions, true);

    out_.subsection("Comprobación del equilibrio");
    const std::string sums = "Suma de las cargas y las reacciones (ejes globales): " +
                             sums_text(c.force_sum, c.moment_sum);
    // The largest absolute value over the free components. It starts at zero, so a structure with
    // no free components reports "0".
    double residual = 0.0;
    for (const double x : c.free_residual) residual = std::max(residual, std::fabs(x));
    out_.paragraph(sums + ". La mayor carga o reacción es " + result(c.largest_force) +
                   ". En las componentes libres, K u - F es a lo más " + result(residual) + ".");
  }

  // Sums of forces and of moments about the origin, as the plane or space
  // has them.
  std::string sums_text(const std::array<double, 3>& force,
                        const std::array<double, 3>& moment) const {
    std::string sums = "en x " + result(force[0]) + ", en y " + result(force[1]);
    if (!plane()) sums += ", en z " + result(force[2]);
    // In the plane the moment is the one about the axis normal to it, kept in the third place of
    // the array; the first two aren't printed.
    if (plane()) return sums + "; momento respecto al origen " + result(moment[2]);
    return sums + "; momentos respecto al origen, alrededor de x " + result(moment[0]) + ", de y " +
           result(moment[1]) + ", de z " + result(moment[2]);
  }

  // Each equation of `equations` with its node, its component and its
  // entry of `values`, under `head`.
  Table equation_table(const std::vector<std::int32_t>& equations,
                       const std::vector<double>& values, const std::string& head) const {
    // `values` runs in step with `equations`: entry a belongs to equations[a] and not to equation
    // a + 1. A vector that covers the equations in full, like the loads, can't be passed with a
    // partial list such as s_.restrained.
    Table t{{"Ecuación", "Nodo", "Componente", head}, {}};
    for (std::size_t a = 0; a < equations.size(); ++a) {
      std::vector<std::string> row = equation_cells(equations[a]);
      row.push_back(result(values[a]));
      t.rows.push_back(row);
    }
    return t;
  }

  // The springs' forces, which the report gives as their nodes' reactions.
  void spring_forces(const std::vector<double>& forces) {
    // Nothing is written for a structure without springs. The forces are expected in the order of
    // s_.springs, since they are matched to its equations by place.
    if (s_.springs.empty()) return;
    std::vector<std::int32_t> equations;
    for (const auto& [e, k] : s_.springs) equations.push_back(e);
    out_.paragraph("Fuerza de cada resorte, -k u, que el informe da como reacción de su nodo:");
    out_.table(equation_table(equations, forces, "-k u"));
  }

  // Every equation's displacement, (f) where free and (r) where restrained.
  Table displacement_table(const std::vector<double>& u) const {
    // The last head is empty because the marks (f) and (r) explain themselves; the plain sink
    // trims the blanks this leaves on the line of heads.
    Table t{{"Ecuación", "Nodo", "Componente", "Desplazamiento", ""}, {}};
    for (std::int32_t e = 1; e <= s_.equations; ++e) {
      std::vector<std::string> row = equation_cells(e);
      row.push_back(result(u[static_cast<std::size_t>(e - 1)]));
      const bool held =
          std::find(s_.restrained.begin(), s_.restrained.end(), e) != s_.restrained.end();
      row.push_back(held ? "(r)" : "(f)");
      t.rows.push_back(row);
    }
    return t;
  }

  // Once for every case: K_ff's factors and how a case is solved with them.
  void factorization() {
    out_.section("Casos de carga: una sola factorización");
    out_.paragraph(
        "Los pasos 3 a 5 son los del caso de carga 1" +
        (d_.title.empty() ? std::string() : " (" + d_.title + ")") +
        ". Los apoyos y la rigidez no dependen de las cargas: K, y con ella K_ff y K_fr, son "
        "las mismas para todos los casos, y de un caso a otro solo cambia el segundo miembro "
        "(también con desplazamientos forzados o asentamientos). Por eso el sistema reducido se factoriza una sola vez, K_ff = L D "
        "L', con L triangular inferior de diagonal 1 y D diagonal (en el orden de las "
        "componentes libres de K_ff), y cada caso es su vector de cargas F, su segundo miembro "
        "b = F_f - K_fr u_r y una sustitución con los mismos factores: L z = b, D y = z, L' u_f "
        "= y. Combinar los casos es sumar sus resultados por sus factores.");
    // With no free components there is no reduced system, and so no factors to show; the paragraph
    // above is still written.
    if (s_.free.empty()) return;
    out_.matrix("L", s_.lower);
    // The pivots follow the order of the free components. As a small example, K_ff with rows 4, 2
    // and 2, 5 has l_21 = 2 / 4 = 0.5 and D = 4, 5 - 0.5 x 2 = 4. For b = (8, 8): z = (8, 4), y =
    // (2, 1) and u_f = (1.5, 1).
    out_.paragraph("Pivotes D:");
    out_.table(equation_table(s_.free, s_.pivots, "D"));
  }

  // The separator comes with the title, so a case without one is headed "Caso de carga 2" with no
  // colon left hanging.
  static std::string titled(const std::string& title) { return title.empty() ? "" : ": " + title; }

  // Repeats for one case the steps that depend on its loads: the loads as read, the vector F, the
  // reduced right-hand side and the solution. The matrices K, K_ff and K_fr are not printed again.
  void further_case(const WorkedCase& c) {
    out_.section("Caso de carga " + std::to_string(c.number) + titled(c.title));
    out_.subsection("Cargas del caso");
    loads_as_read(c.loading);
    out_.subsection("De dónde viene cada carga");
    load_vector(c);
    out_.subsection("Sistema reducido");
    reduced_system(c);
    solution(c, true);
  }

  void combination(const WorkedCombination& c) {
    out_.section("Combinación " + std::to_string(c.number) + titled(c.title));
    std::string sum;
    // Terms are pairs of case number and factor: (1, 1.2) and (2, 1.6) read "1.2 x (caso 1) + 1.6
    // x (caso 2)". A negative factor keeps its sign after the plus.
    for (const auto& [number, factor] : c.terms) {
      sum += (sum.empty() ? "" : " + ") + printed("%.6g", factor) + " x (caso " +
             std::to_string(number) + ")";
    }
    out_.paragraph(
        "Cada resultado de la combinación es la suma de los del mismo nombre en sus casos por "
        "sus factores: " +
        sum + ". Ningún sistema se resuelve otra vez.");
    // The combined results arrive already summed in `c`; this method prints them through the same
    // tables as a case, so that they can be compared line by line.
    const Table u = displacement_table(c.displacements);
    out_.paragraph("Desplazamientos u (ejes de los nodos):");
    out_.table(u);
    out_.paragraph("Desplazamientos en los ejes globales, como los da el informe:");
    node_table(c.global_displacements, false);
    Table f{{"Elemento", "Componente", "Fuerza"}, {}};
    // Forces are stored by member and then by component, and the member's number is its place plus
    // 1.
    for (std::size_t l = 0; l < c.end_forces.size(); ++l) {
      for (std::size_t a = 0; a < c.end_forces[l].size(); ++a) {
        f.rows.push_back(
            {std::to_string(l + 1), std::to_string(a + 1), result(c.end_forces[l][a])});
      }
    }
    out_.paragraph("Fuerzas en los extremos de los elementos (ejes de cada elemento):");
    out_.table(f);
    out_.paragraph("Reacciones R (ejes de los nodos):");
    // The combined reactions have one entry per restrained component, in the order of
    // s_.restrained, which is why that list is passed with them.
    out_.table(equation_table(s_.restrained, c.reactions, "R"));
    spring_forces(c.spring_forces);
    out_.paragraph("Reacciones en los ejes globales, como las da el informe:");
    node_table(c.global_reactions, true);
    out_.paragraph(
        "Suma de las cargas y las reacciones (ejes globales), la de sus casos por sus "
        "factores: " +
        sums_text(c.force_sum, c.moment_sum) + ".");
  }

  const WorkedSolution& s_;
  const SolvedStructure& d_;
  Sink& out_;
};

}  // namespace

// The one entry point outside the unnamed namespace. `solution` is only read, and needs to live no
// longer than the call, as the returned text is a copy.
std::string worked_solution_text(const WorkedSolution& solution, bool latex) {
  PlainSink plain;
  LatexSink tex;
  // The cast gives both branches a common type; without it the conditional operator would have two
  // unrelated classes to choose between. Both sinks are built, and the one not chosen stays empty.
  Sink& sink = latex ? static_cast<Sink&>(tex) : plain;
  // The steps must be written before finish() is called, because finish() returns what the sink
  // has gathered up to then.
  Steps(solution, sink).write();
  return sink.finish();
}

}  // namespace truss

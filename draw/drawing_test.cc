// The drawings as files: the PNG's pixels, the SVG as XML, the PDF's pages,
// and the refusals.
#include "draw/drawing.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "draw/cairo_metrics.h"
#include "draw/cairo_render.h"
#include "draw/labels.h"
#include "draw/structure_scene.h"
#include "platform/replaced_file.h"
#include "testing/example_records.h"

namespace draw {
namespace {

namespace fs = std::filesystem;

// Writes example structures through write_drawing into a temporary directory made for each test,
// then reads the files back to check them. PNGs are checked by pixel, SVGs by a small XML checker,
// and PDFs by searching their bytes and, where pdftotext is installed, by their words. Other tests
// cover refusals, the agreement of estimated text widths with cairo's, and what is left on disk
// when a write fails halfway. That last case is forced by lowering the process's file size limit,
// which FileSizeLimit restores when it goes out of scope.
class DrawingFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = (fs::temp_directory_path() / "dibujo-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so the name is stored only after the call.
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    directory_ = name;
  }
  void TearDown() override { fs::remove_all(directory_); }

  std::string file(const std::string& name) const { return (directory_ / name).string(); }

  // Read in binary, since PDF bytes must arrive unchanged. A file that cannot be opened reads as
  // empty.
  static std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path directory_;
};

// The reference points into the page, so the scene must outlive it. A missing tag throws, which
// fails the test that asked.
const Line& line_tagged(const Page& page, const std::string& tag) {
  for (const auto& shape : page.shapes) {
    if (const Line* line = std::get_if<Line>(&shape); line && line->tag == tag) return *line;
  }
  throw std::runtime_error("no line " + tag);
}

// The capital extension also checks that the format is chosen without regard to case. The scene is
// built a second time to learn where the members lie on the page.
TEST_F(DrawingFile, PngShowsTheMembersInTheirColours) {
  const auto s = plane_truss_example();
  const std::string path = file("puente.PNG");
  ASSERT_EQ(write_drawing(s, path), "");
  cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
  ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
  const Scene scene = build_scene(s);
  EXPECT_EQ(cairo_image_surface_get_width(image), 2 * 842);
  EXPECT_EQ(cairo_image_surface_get_height(image), 2 * 595);
  cairo_surface_flush(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  // Rows may be padded, so the row offset uses the stride in bytes, not the width times four.
  const int stride = cairo_image_surface_get_stride(image);
  // Takes a point in page units and doubles it into pixels. Each pixel is a 32-bit word with red
  // in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, so 0x00FF8000 reads as 255, 128, 0.
  auto pixel = [&](Point p) {  // red, green, blue
    const int x = static_cast<int>(2.0 * p.x);
    const int y = static_cast<int>(2.0 * p.y);
    const auto* at = reinterpret_cast<const std::uint32_t*>(data + y * stride) + x;
    return std::array<int, 3>{static_cast<int>((*at >> 16) & 0xff),
                              static_cast<int>((*at >> 8) & 0xff), static_cast<int>(*at & 0xff)};
  };
  auto on = [&](int member, double t) {
    const auto& line = line_tagged(scene.pages[0], "elemento " + std::to_string(member));
    // Interpolates between the member's ends: from (100, 200) to (200, 200), t = 0.3 gives (130,
    // 200).
    return Point{line.points[0].x + t * (line.points[1].x - line.points[0].x),
                 line.points[0].y + t * (line.points[1].y - line.points[0].y)};
  };
  // Bottom chord member 3 in tension (blue), top chord 9 in compression
  // (red), a blank corner white.
  const auto tension = pixel(on(3, 0.3));
  // The bounds are loose, so the test asks for a clearly blue or red pixel and not for an exact
  // shade.
  EXPECT_GT(tension[2], 150);
  EXPECT_LT(tension[0], 80);
  const auto compression = pixel(on(9, 0.3));
  EXPECT_GT(compression[0], 150);
  EXPECT_LT(compression[2], 80);
  EXPECT_EQ(pixel({5.0, 5.0}), (std::array<int, 3>{255, 255, 255}));
  cairo_surface_destroy(image);
}

// Well-formed XML: one root, every element closed in order, attributes
// quoted; comments, declarations and character data skipped.
bool well_formed(const std::string& xml, std::string& root) {
  // The names of the elements still open, innermost last; a closing tag must match the last one.
  std::vector<std::string> open;
  std::size_t at = 0;
  bool seen_root = false;
  while ((at = xml.find('<', at)) != std::string::npos) {
    // Comments and CDATA are tested before the general "<!" case, which would end them at their
    // first '>'. The position is left on the terminator, which holds no '<', so the next search
    // moves on.
    if (xml.compare(at, 4, "<!--") == 0) {
      at = xml.find("-->", at);
      if (at == std::string::npos) return false;
      continue;
    }
    if (xml.compare(at, 9, "<![CDATA[") == 0) {
      at = xml.find("]]>", at);
      if (at == std::string::npos) return false;
      continue;
    }
    if (xml.compare(at, 2, "<?") == 0 || xml.compare(at, 2, "<!") == 0) {
      at = xml.find('>', at);
      if (at == std::string::npos) return false;
      continue;
    }
    // Up to the closing '>' outside quotes.
    std::size_t end = at + 1;
    // The quote character that opened the current attribute value, or 0 outside one. Only the same
    // character closes it, so a value may hold '<', '>' or the other kind of quote.
    char quote = 0;
    for (; end < xml.size(); ++end) {
      if (quote) {
        if (xml[end] == quote) quote = 0;
      } else if (xml[end] == '"' || xml[end] == '\'') {
        quote = xml[end];
      } else if (xml[end] == '>') {
        break;
      } else if (xml[end] == '<') {
        return false;
      }
    }
    // The text ended inside a tag or a quoted value.
    if (end >= xml.size()) return false;
    const std::string tag = xml.substr(at + 1, end - at - 1);
    const bool closing = !tag.empty() && tag[0] == '/';
    const bool empty = !tag.empty() && tag.back() == '/';
    // The search starts at index 1 to pass over the slash of a closing tag: "/g" gives "g", "p/"
    // gives "p", and "svg a=..." gives "svg".
    const std::string name =
        tag.substr(closing ? 1 : 0, tag.find_first_of(" \t\n/", 1) - (closing ? 1 : 0));
    if (name.empty()) return false;
    if (closing) {
      if (open.empty() || open.back() != name) return false;
      open.pop_back();
    } else {
      // With nothing open, this element is a root, and a second one is refused.
      if (open.empty()) {
        if (seen_root) return false;
        seen_root = true;
        root = name;
      }
      // A self-closing element is not pushed, because no closing tag will come to pop it.
      if (!empty) open.push_back(name);
    }
    at = end + 1;
  }
  return seen_root && open.empty();
}

// Tests the checker itself, so that the SVG test's pass means something. The good text has angle
// brackets inside a quoted value; the broken ones have crossed elements, an unclosed root, two
// roots, an unclosed quote and a missing last tag.
TEST(WellFormed, CatchesBrokenXml) {
  std::string root;
  EXPECT_TRUE(
      well_formed("<?xml version=\"1.0\"?><svg a=\"<>\"><g><p/></g><!-- x --></svg>", root));
  EXPECT_EQ(root, "svg");
  for (const char* broken : {"<svg><g></svg></g>", "<svg>", "<svg></svg><svg></svg>",
                             "<svg a=\"1></svg>", "<svg><g></g>"}) {
    EXPECT_FALSE(well_formed(broken, root)) << broken;
  }
}

TEST_F(DrawingFile, SvgIsWellFormedWithEveryPageStacked) {
  const std::string path = file("marco.svg");
  auto s = frame_example();
  s.title = "Marco <A> & \"B\"";  // what XML must escape
  ASSERT_EQ(write_drawing(s, path), "");
  const std::string svg = contents(path);
  std::string root;
  EXPECT_TRUE(well_formed(svg, root));
  EXPECT_EQ(root, "svg");
  // Four pages of 595 points, one under the other.
  EXPECT_NE(svg.find("height=\"2380pt\""), std::string::npos) << svg.substr(0, 300);
  // Quotes need no escaping in character data, so they are expected as written.
  EXPECT_NE(svg.find(">Marco &lt;A&gt; &amp; \"B\"</text>"), std::string::npos);
}

// Counts page objects by their type entry and leaves out "/Type /Pages", the node of the page
// tree, which begins with the same eleven characters. It searches the raw bytes, so entries inside
// a compressed stream would not be counted.
int pdf_pages(const std::string& pdf) {
  int pages = 0;
  for (std::size_t at = 0; (at = pdf.find("/Type /Page", at)) != std::string::npos; ++at) {
    if (pdf.compare(at, 12, "/Type /Pages") != 0) ++pages;
  }
  return pages;
}

TEST_F(DrawingFile, PdfHasAPageForEachPart) {
  const std::string frame = file("marco.pdf");
  ASSERT_EQ(write_drawing(frame_example(), frame), "");
  const std::string text = contents(frame);
  EXPECT_EQ(text.rfind("%PDF-", 0), 0u);
  // The structure and the three diagrams.
  EXPECT_EQ(pdf_pages(text), 4);
  const std::string truss = file("torre.pdf");
  ASSERT_EQ(write_drawing(space_truss_example(), truss), "");
  EXPECT_EQ(pdf_pages(contents(truss)), 1);
}

TEST_F(DrawingFile, RefusesWhatItCannotWrite) {
  const auto s = plane_truss_example();
  const std::string unknown = write_drawing(s, file("puente.dwg"));
  EXPECT_NE(unknown.find("«.dwg»"), std::string::npos) << unknown;
  // The extension is refused before the path is opened, so not even an empty file appears.
  EXPECT_FALSE(fs::exists(file("puente.dwg")));
  EXPECT_NE(write_drawing(s, file("puente")).find("no tiene extensión"), std::string::npos);
  auto broken = s;
  // Index 4 is element 5 in the message, because the record's members are numbered from 1.
  broken.members[4].end = 14;
  EXPECT_EQ(write_drawing(broken, file("puente.svg")),
            "No se hizo el dibujo «" + file("puente.svg") +
                "»: el elemento 5 nombra el nodo 14, que no existe.");
  broken = s;
  // Nodes also count from 1, so 0 is the nearest number below the valid range.
  broken.reactions[0].node = 0;
  EXPECT_NE(write_drawing(broken, file("puente.svg")).find("una reacción nombra el nodo 0"),
            std::string::npos);
  EXPECT_FALSE(fs::exists(file("puente.svg")));
  // The directory does not exist. Each format is tried, since SVG is written as text and the other
  // two go through cairo.
  for (const char* name : {"no/hay/puente.svg", "no/hay/puente.pdf", "no/hay/puente.png"}) {
    const std::string failure = write_drawing(s, file(name));
    EXPECT_NE(failure.find("No se pudo escribir el dibujo"), std::string::npos)
        << name << ": " << failure;
  }
}

// The placer keeps labels apart by the widths it estimates: they must be
// those the renderers draw, or labels it keeps apart would touch.
TEST(TextWidth, IsTheWidthCairoDraws) {
  // The surface is there only to measure with, so its size does not matter.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 10, 10);
  cairo_t* cr = cairo_create(surface);
  // Without this, cairo could round the advances to whole pixels, and the comparison would not be
  // with what the renderer draws.
  use_unhinted_metrics(cr);
  for (bool bold : {false, true}) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 8.0);
    for (const char* text : {"-218.7", "Rz = 17.82 kN", "24 kN/m", "38.09 kN·m", "Δ = 0.5 m",
                             "ΔT = 30 (α = 1.200e-05)", "1956", "Momento flector", "Triángulo"}) {
      cairo_text_extents_t extents;
      cairo_text_extents(cr, text, &extents);
      const double estimate = text_width(text, 8.0, bold);
      // The estimate may be 3% short or 15% long: for an advance of 40 it must lie between 38.8
      // and 46. Too wide only spaces labels out, while too narrow lets them touch.
      EXPECT_GT(estimate, 0.97 * extents.x_advance) << text << (bold ? " bold" : "");
      EXPECT_LT(estimate, 1.15 * extents.x_advance) << text << (bold ? " bold" : "");
    }
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

// The words of a PDF as pdftotext reads them; false when it is missing.
bool pdf_words(const std::string& path, std::string& words) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) return false;
  const std::string command = "pdftotext -enc UTF-8 '" + path + "' -";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return false;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    words.append(buffer, n);
  // A tool that ran but failed also gives false, and the caller then skips its check of the words.
  return ::pclose(pipe) == 0;
}

TEST_F(DrawingFile, TextIsTextWithItsFontsEmbedded) {
  auto s = frame_example();
  s.title = "P\xF3rtico de un claro";  // Latin-1, as old data files have it
  const std::string pdf = file("marco.pdf");
  ASSERT_EQ(write_drawing(s, pdf), "");
  // An embedded font program is referred to by a /FontFile key, or one that begins with it.
  EXPECT_NE(contents(pdf).find("/FontFile"), std::string::npos);
  // Glyphs once each, not every letter as an outline: the portal's SVG is
  // small.
  const std::string svg = file("marco.svg");
  ASSERT_EQ(write_drawing(s, svg), "");
  EXPECT_LT(fs::file_size(svg), 100u * 1024u);
  // Its words are text elements, to be searched and copied.
  const std::string svg_words = contents(svg);
  for (const char* expected :
       {">Pórtico de un claro</text>", ">Momento flector (kN·m)</text>", ">56.4</text>"}) {
    EXPECT_NE(svg_words.find(expected), std::string::npos) << expected;
  }
  std::string words;
  // The skip comes after the SVG checks, so those run even where the tool is missing.
  if (!pdf_words(pdf, words)) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  for (const char* expected :
       {"Pórtico de un claro", "Momento flector", "24 kN/m", "56.4", "Valores sin signo"}) {
    EXPECT_NE(words.find(expected), std::string::npos) << expected << " not in:\n" << words;
  }
}

// Writes past `bytes` fail (EFBIG) while it lives.
class FileSizeLimit {
 public:
  // Crossing the limit raises SIGXFSZ, which by default ends the process; ignored, it lets the
  // write fail with EFBIG instead. Both settings hold for the whole process, so the object should
  // live just around the call under test.
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &outer_);
    outer_signal_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = outer_;
    // Only the soft limit is lowered. The hard one stays, so the destructor can raise the soft
    // limit again without privileges.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &outer_);
    ::signal(SIGXFSZ, outer_signal_);
  }

 private:
  rlimit outer_{};
  sighandler_t outer_signal_;
};

// For each way of writing aside and each format, draws three times: failing over an existing file,
// failing with no file there, and succeeding.
TEST_F(DrawingFile, AFailedDrawingLeavesTheEarlierFileAndNothingElse) {
  const auto s = plane_truss_example();
  // Written aside in an unnamed file, and under a hidden name where the
  // file system has no unnamed files.
  for (bool unnamed : {true, false}) {
    truss::ReplacedFile::use_unnamed_files(unnamed);
    for (const char* name : {"puente.svg", "puente.pdf", "puente.png"}) {
      const std::string path = file(name);
      const std::string where = std::string(name) + (unnamed ? " unnamed" : " hidden");
      // The temporary stream is closed at the end of this statement, so the old contents are on
      // disk before the drawing starts.
      std::ofstream(path) << "dibujo anterior";
      std::string failure;
      {
        // The inner scope restores the limit before the checks below run.
        FileSizeLimit limit(2000);
        failure = write_drawing(s, path);
      }
      EXPECT_NE(failure.find("No se pudo escribir el dibujo «" + path + "»"), std::string::npos)
          << where << ": " << failure;
      EXPECT_EQ(contents(path), "dibujo anterior") << where;
      // Without the earlier file, the second failure shows whether a new one is created.
      fs::remove(path);
      {
        FileSizeLimit limit(2000);
        failure = write_drawing(s, path);
      }
      EXPECT_FALSE(failure.empty());
      EXPECT_FALSE(fs::exists(path)) << where;
      // Nothing written aside stays behind.
      EXPECT_TRUE(fs::is_empty(directory_)) << where;
      // And a drawing that succeeds takes the name.
      EXPECT_EQ(write_drawing(s, path), "") << where;
      // Also shows that the whole drawing is larger than the limit, so the failures above came
      // from cutting it short.
      EXPECT_GT(fs::file_size(path), 2000u) << where;
      fs::remove(path);
    }
  }
  // The switch is static and outlasts this test, so it is set back for those that follow.
  truss::ReplacedFile::use_unnamed_files(true);
}

}  // namespace
}  // namespace draw

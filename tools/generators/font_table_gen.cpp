// Turns Hershey .jhf glyph files into the C++ tables of the stroked fonts (ui/font.h).
//
//   font_table_gen OUTPUT.cpp NAME=FILE.jhf [NAME=FILE.jhf ...]
//
// Each NAME becomes `const ui::StrokeFont NAME`. A .jhf line is a 5-character id, a 3-character
// count of coordinate pairs, then the pairs as characters (value - 'R'); the first pair is the
// left and right bearing, " R" lifts the pen. The file's glyphs are chars 32..127 in order.
// Plain C++ on purpose: it runs on the build host before any of the program is built.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kGlyphCount = 96;

struct Point {
  int x = 0;
  int y = 0;
  bool pen_down = false;
};

struct Glyph {
  int left = 0;
  int right = 0;
  std::vector<Point> points;
};

struct Font {
  std::string name;
  std::vector<Glyph> glyphs;
};

// Reads the next glyph record; a record may be continued over several lines.
bool ReadRecord(std::istream& in, std::string& record, std::string& error) {
  std::string line;
  do {
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
  } while (line.empty());
  if (line.size() < 8) {
    error = "short glyph line";
    return false;
  }
  int pairs = 0;
  try {
    pairs = std::stoi(line.substr(5, 3));
  } catch (const std::exception&) {
    error = "bad vertex count";
    return false;
  }
  if (pairs < 1) {
    error = "bad vertex count";
    return false;
  }
  record = line.substr(8);
  const std::size_t wanted = static_cast<std::size_t>(pairs) * 2;
  while (record.size() < wanted && std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    record += line;
  }
  if (record.size() < wanted) {
    error = "glyph ends early";
    return false;
  }
  record.resize(wanted);
  return true;
}

bool ParseGlyph(const std::string& record, Glyph& glyph, std::string& error) {
  glyph.left = record[0] - 'R';
  glyph.right = record[1] - 'R';
  bool pen_down = false;
  for (std::size_t i = 2; i + 1 < record.size(); i += 2) {
    if (record[i] == ' ' && record[i + 1] == 'R') {
      pen_down = false;
      continue;
    }
    const int x = record[i] - 'R';
    const int y = record[i + 1] - 'R';
    if (x < -64 || x > 63 || y < -64 || y > 63) {
      error = "coordinate out of range";
      return false;
    }
    glyph.points.push_back(Point{x, y, pen_down});
    pen_down = true;
  }
  return true;
}

bool ReadFont(const std::string& path, Font& font, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  std::string record;
  while (static_cast<int>(font.glyphs.size()) < kGlyphCount && ReadRecord(in, record, error)) {
    Glyph glyph;
    if (!ParseGlyph(record, glyph, error)) break;
    font.glyphs.push_back(std::move(glyph));
  }
  if (!error.empty()) {
    error = path + ": glyph " + std::to_string(font.glyphs.size()) + ": " + error;
    return false;
  }
  if (static_cast<int>(font.glyphs.size()) < kGlyphCount) {
    error = path + ": fewer than 96 glyphs";
    return false;
  }
  return true;
}

// Top and foot of the capital H, the font's reference heights.
void CapMetrics(const Font& font, int& cap_top, int& baseline, int& bottom) {
  const Glyph& h = font.glyphs['H' - 32];
  cap_top = 0;
  baseline = 0;
  bool first = true;
  for (const Point& p : h.points) {
    cap_top = first ? p.y : std::min(cap_top, p.y);
    baseline = first ? p.y : std::max(baseline, p.y);
    first = false;
  }
  bottom = baseline;
  for (const Glyph& g : font.glyphs) {
    for (const Point& p : g.points) bottom = std::max(bottom, p.y);
  }
}

void WriteFont(std::ostream& out, const Font& font) {
  out << "namespace {\nconstexpr StrokePoint " << font.name << "Points[] = {\n";
  std::size_t total = 0;
  for (const Glyph& g : font.glyphs) {
    for (const Point& p : g.points) {
      out << "{" << p.x << "," << p.y << "," << (p.pen_down ? "true" : "false") << "},";
      if (++total % 8 == 0) out << "\n";
    }
  }
  if (total == 0) out << "{0,0,false}";
  out << "\n};\n}  // namespace\n\n";

  int cap_top = 0;
  int baseline = 0;
  int bottom = 0;
  CapMetrics(font, cap_top, baseline, bottom);
  out << "const StrokeFont " << font.name << " = {\n  {{\n";
  std::size_t first = 0;
  for (const Glyph& g : font.glyphs) {
    int ink_left = 0;
    int ink_right = 0;
    for (std::size_t i = 0; i < g.points.size(); ++i) {
      ink_left = i == 0 ? g.points[i].x : std::min(ink_left, g.points[i].x);
      ink_right = i == 0 ? g.points[i].x : std::max(ink_right, g.points[i].x);
    }
    out << "    {" << g.left << "," << g.right << "," << ink_left << "," << ink_right << ","
        << first << "," << g.points.size() << "},\n";
    first += g.points.size();
  }
  out << "  }},\n  " << font.name << "Points, " << total << ", " << cap_top << ", " << baseline
      << ", " << bottom << "};\n\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: font_table_gen OUTPUT.cpp NAME=FILE.jhf...\n";
    return 2;
  }
  std::vector<Font> fonts;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    const std::size_t eq = arg.find('=');
    if (eq == std::string::npos || eq == 0) {
      std::cerr << "font_table_gen: expected NAME=FILE, got " << arg << "\n";
      return 2;
    }
    Font font;
    font.name = arg.substr(0, eq);
    std::string error;
    if (!ReadFont(arg.substr(eq + 1), font, error)) {
      std::cerr << "font_table_gen: " << error << "\n";
      return 1;
    }
    fonts.push_back(std::move(font));
  }

  std::ostringstream text;
  text
      << "// Generated by tools/generators/font_table_gen from the Hershey .jhf files. Do not edit.\n"
      << "#include \"ui/font.h\"\n\nnamespace ui {\n\n";
  for (const Font& font : fonts) WriteFont(text, font);
  text << "}  // namespace ui\n";

  // Written beside the target and renamed, so a failed run never leaves half a table.
  const std::string output = argv[1];
  const std::string temporary = output + ".tmp";
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << text.str();
    if (!out.flush()) {
      std::cerr << "font_table_gen: cannot write " << temporary << "\n";
      return 1;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, output, ec);
  if (ec) {
    std::cerr << "font_table_gen: cannot write " << output << ": " << ec.message() << "\n";
    return 1;
  }
  return 0;
}

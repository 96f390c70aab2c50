// SPDX-License-Identifier: GPL-3.0-or-later
#include "SourceReader.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>

#include "LabelFont.h"
#include "Painter.h"
#include "TileTypes.h"

namespace fs = std::filesystem;

namespace {

// Bounds pictures, cells, boxes and pixel maps. It also keeps products such as (f + 1) * cellW
// inside int: at most 16385 * 4096 = 67112960.
constexpr int kMaxSide = 4096;
constexpr int kMaxDepth = 16;  // includes and uses nested deeper than this are a cycle
constexpr int kMaxScale = 16;
constexpr char kSkip = '.';     // pixel-map character that leaves the pixel as it is
constexpr int kFirstChar = 32;  // font cell k shows character 32 + k

// `quoted` keeps text apart from keywords: a quoted token is refused as a command and does not
// match an option word, so a label may read "width".
struct Token {
  std::string text;
  bool quoted = false;
};

// Also drops the '\r' that std::getline can leave on files with Windows line ends.
std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// One Reader turns one source into one Picture. ReadFile takes the lines, Tokenize splits them,
// Command picks the handler, and the handler draws through painter_ or records into pic_ and the
// maps. Includes run inside the same Reader and so share its legend, sprites and origin; a used
// picture gets a Reader of its own and shares only the palette and the root. A fault throws
// SourceError and ends the Reader's work.
class Reader {
 public:
  Reader(const Palette& palette, std::string root, int depth)
      : palette_(palette), root_(std::move(root)), depth_(depth) {}

  // Call it once per Reader, since the finished picture is moved out at the end.
  Picture Build(const std::string& path) {
    pic_.source = path;
    ReadFile(path, true);
    // A part sheet that only other pictures use (".part") has no output of its own.
    if (pic_.output.empty() && depth_ == 0) Fail(path, 0, "the source names no \"output\"");
    if (!painter_) Fail(path, 0, "the source gives no \"size\"");
    // Waits until the whole source is read, because it needs the widths of all glyphs and the
    // output name, which may come after "font".
    if (font_) FinishFont();
    return std::move(pic_);
  }

 private:
  struct File {
    std::string path;
    std::vector<std::string> lines;
    // Index of the next unread line. It moves on before a line is handled, so it is also the
    // 1-based number of the line at work: 1 while lines[0] runs.
    size_t next = 0;
    bool main = false;
  };

  [[noreturn]] static void Fail(const std::string& file, size_t line, const std::string& why) {
    throw SourceError{file + (line ? ":" + std::to_string(line) : "") + ": " + why};
  }
  // Blames the line read last. After Block that is the "end" line, so faults inside a block go
  // through the other Fail with a line number of their own.
  [[noreturn]] void Fail(const std::string& why) const { Fail(file_->path, file_->next, why); }

  // A file beside the current one hides one of the same name in the root. ".." is refused anywhere
  // in the name, even in "a..b".
  std::string Locate(const std::string& name) const {
    if (name.empty() || fs::path(name).is_absolute() || name.find("..") != std::string::npos)
      Fail("\"" + name + "\" must be a relative path inside the assets folder");
    const fs::path beside = fs::path(file_->path).parent_path() / name;
    if (fs::is_regular_file(beside)) return beside.lexically_normal().string();
    const fs::path inRoot = fs::path(root_) / name;
    if (fs::is_regular_file(inRoot)) return inRoot.lexically_normal().string();
    Fail("cannot find \"" + name + "\" beside this file or in " + root_);
  }

  void ReadFile(const std::string& path, bool main) {
    std::ifstream in(path);
    if (!in) {
      // A missing include is blamed on the line that asked for it; the Reader's first file has no
      // such line.
      if (file_) Fail("cannot open \"" + path + "\"");
      Fail(path, 0, "cannot open the source");
    }
    pic_.dependencies.insert(path);
    auto file = std::make_unique<File>();
    file->path = path;
    file->main = main;
    for (std::string line; std::getline(in, line);) file->lines.push_back(line);
    // The outer file is set aside and put back below, so it goes on at its own next line once an
    // include ends.
    File* outer = file_;
    file_ = file.get();
    while (file_->next < file_->lines.size()) {
      const std::string& line = file_->lines[file_->next++];
      std::vector<Token> tokens = Tokenize(line);
      if (!tokens.empty()) Command(tokens);
    }
    file_ = outer;
  }

  // '#' starts a comment only where a new token could start: "a#b" stays one word, and a quoted
  // '#' is an ordinary character. Quoted text knows no escapes.
  std::vector<Token> Tokenize(const std::string& line) const {
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < line.size()) {
      const char c = line[i];
      if (c == ' ' || c == '\t' || c == '\r') {
        ++i;
      } else if (c == '#') {
        break;
      } else if (c == '"') {
        const size_t close = line.find('"', i + 1);
        if (close == std::string::npos) Fail("a text in quotes is not closed");
        tokens.push_back({line.substr(i + 1, close - i - 1), true});
        i = close + 1;
      } else if (c == '\'') {
        // Looks only at the third character, so ''' gives the quote character itself, while ''
        // alone fails.
        if (i + 2 >= line.size() || line[i + 2] != '\'')
          Fail("a character in single quotes must be exactly one character, like 'A'");
        tokens.push_back({std::string(1, line[i + 1]), true});
        i += 3;
      } else {
        const size_t end = line.find_first_of(" \t\r", i);
        tokens.push_back({line.substr(i, end == std::string::npos ? end : end - i), false});
        i = end == std::string::npos ? line.size() : end;
      }
    }
    return tokens;
  }

  // Lines up to "end", for pixel maps and tables.
  std::vector<std::string> Block(const std::string& what) {
    // Rows are not tokenized: '#' starts no comment here and a blank line is an empty row.
    // Indentation is trimmed away, so empty pixels on the left must be written as '.'.
    std::vector<std::string> rows;
    const size_t start = file_->next;
    while (file_->next < file_->lines.size()) {
      std::string row = Trim(file_->lines[file_->next++]);
      if (row == "end") return rows;
      rows.push_back(row);
    }
    Fail(file_->path, start, "the " + what + " that starts here has no \"end\"");
  }

  // --- Arguments ---------------------------------------------------------------------------

  struct Args {
    const Reader& reader;
    const std::vector<Token>& tokens;
    // Token 0 is the command name.
    size_t at = 1;

    bool More() const { return at < tokens.size(); }
    const Token& Next(const char* what) {
      if (!More()) reader.Fail("\"" + tokens[0].text + "\" is missing its " + what);
      return tokens[at++];
    }
    std::string Word(const char* what) { return Next(what).text; }
    // The default range, -16384..16384, lets a drawing start outside the picture.
    int Int(const char* what, int lo = -kMaxSide * 4, int hi = kMaxSide * 4) {
      const std::string& text = Next(what).text;
      int value = 0;
      try {
        size_t used = 0;
        value = std::stoi(text, &used);
        // std::stoi stops at the first foreign character: "12px" gives 12 with used = 2, which
        // differs from the length 4. A number too large for int also ends in the catch below.
        if (used != text.size()) throw std::invalid_argument(text);
      } catch (const std::exception&) {
        reader.Fail(std::string(what) + " \"" + text + "\" is not a whole number");
      }
      if (value < lo || value > hi)
        reader.Fail(std::string(what) + " " + text + " is outside " + std::to_string(lo) + ".." +
                    std::to_string(hi));
      return value;
    }
    Rgba Colour() { return reader.Colour(Word("colour")); }
    // Separate statements fix the reading order. The position may be negative; the width and
    // height may be 0 but not less.
    Rect Box() {
      Rect r;
      r.x = Int("x");
      r.y = Int("y");
      r.w = Int("width", 0, kMaxSide);
      r.h = Int("height", 0, kMaxSide);
      return r;
    }
    Point At() {
      Point p;
      p.x = Int("x");
      p.y = Int("y");
      return p;
    }
    // Steps over the word only on a match. Where flags are tried one after the other, their order
    // is fixed: in "copy", a "flipx" after "flipy" is left over and Done refuses it.
    bool Flag(const char* word) {
      if (More() && tokens[at].text == word && !tokens[at].quoted) return ++at, true;
      return false;
    }
    void Done() const {
      if (More()) reader.Fail("unexpected \"" + tokens[at].text + "\" after \"" + tokens[0].text + "\"");
    }
  };

  Rgba Colour(const std::string& name) const {
    auto c = palette_.Find(name);
    if (!c) Fail("\"" + name + "\" is not a colour of the palette");
    return *c;
  }

  // Drawing handlers come through here first, so drawing before "size" gives an error and not a
  // null pointer. After one call a handler may use painter_ directly.
  Painter& Paint() {
    if (!painter_) Fail("\"size\" must come before any drawing");
    return *painter_;
  }

  // f counts across and r down, both from 0. In a picture 64 wide with cells 16 wide, f = 3 is the
  // last: for f = 4, (4 + 1) * 16 = 80 is past the edge.
  Rect CellRect(int f, int r) const {
    if (!pic_.cellW) Fail("\"cell\" must be given before cells are used");
    if (f < 0 || r < 0 || (f + 1) * pic_.cellW > pic_.canvas.W() || (r + 1) * pic_.cellH > pic_.canvas.H())
      Fail("cell " + std::to_string(f) + " " + std::to_string(r) + " is outside the picture");
    return Rect{f * pic_.cellW, r * pic_.cellH, pic_.cellW, pic_.cellH};
  }

  // The top file of a used picture counts as main too, because its own Reader reads it.
  void MainOnly(const std::string& what) const {
    if (!file_->main) Fail("\"" + what + "\" belongs in the picture's own source, not an include");
  }

  // --- Commands ----------------------------------------------------------------------------

  void Command(const std::vector<Token>& tokens) {
    using Handler = void (Reader::*)(Args&);
    // Built once, on the first command. A new command needs a handler and an entry here.
    static const std::map<std::string, Handler> handlers = {
        {"output", &Reader::Output},
        {"size", &Reader::Size},
        {"cell", &Reader::Cell},
        {"row", &Reader::Row},
        {"legend", &Reader::Legend},
        {"include", &Reader::Include},
        {"use", &Reader::Use},
        {"sprite", &Reader::Sprite},
        {"at", &Reader::At},
        {"origin", &Reader::Origin},
        {"pixels", &Reader::Pixels},
        {"fill", &Reader::FillCmd},
        {"rect", &Reader::RectCmd},
        {"line", &Reader::LineCmd},
        {"ellipse", &Reader::EllipseCmd},
        {"polygon", &Reader::PolygonCmd},
        {"gradient", &Reader::GradientCmd},
        {"noise", &Reader::NoiseCmd},
        {"outline", &Reader::OutlineCmd},
        {"recolour", &Reader::RecolourCmd},
        {"erase", &Reader::EraseCmd},
        {"copy", &Reader::CopyCmd},
        {"copycell", &Reader::CopyCellCmd},
        {"shift", &Reader::ShiftCmd},
        {"stamp", &Reader::StampCmd},
        {"stampcell", &Reader::StampCellCmd},
        {"font", &Reader::Font},
        {"glyph", &Reader::Glyph},
        {"types", &Reader::Types},
        {"cta", &Reader::Cta},
        {"text", &Reader::TextCmd},
    };
    if (tokens[0].quoted) Fail("a line must start with a command, not a quoted text");
    auto it = handlers.find(tokens[0].text);
    if (it == handlers.end()) Fail("unknown command \"" + tokens[0].text + "\"");
    // A handler must use up its tokens or call Done, or extra words on the line would pass
    // unnoticed.
    Args args{*this, tokens};
    (this->*(it->second))(args);
  }

  void Output(Args& a) {
    MainOnly("output");
    if (!pic_.output.empty()) Fail("\"output\" is given twice");
    pic_.output = a.Word("path");
    a.Done();
    if (pic_.output.front() == '/' || pic_.output.find("..") != std::string::npos ||
        pic_.output.find('\\') != std::string::npos)
      Fail("the output \"" + pic_.output + "\" must be a plain path inside the data folder");
  }

  void Size(Args& a) {
    MainOnly("size");
    if (painter_) Fail("\"size\" is given twice");
    const int w = a.Int("width", 1, kMaxSide), h = a.Int("height", 1, kMaxSide);
    a.Done();
    // The canvas must have its final size before the Painter is made over it. Refusing a second
    // "size" keeps it from being replaced later.
    pic_.canvas = Canvas(w, h);
    painter_ = std::make_unique<Painter>(pic_.canvas);
  }

  void Cell(Args& a) {
    MainOnly("cell");
    if (!painter_) Fail("\"size\" must come before \"cell\"");
    const int w = a.Int("cell width", 1, kMaxSide), h = a.Int("cell height", 1, kMaxSide);
    a.Done();
    // A 64 x 48 picture takes cells of 16 x 16 but not of 16 x 20, since 48 % 20 leaves 8.
    if (pic_.canvas.W() % w || pic_.canvas.H() % h)
      Fail("the picture size is not a whole number of " + std::to_string(w) + " x " + std::to_string(h) +
           " cells");
    pic_.cellW = w, pic_.cellH = h;
  }

  void Row(Args& a) {
    const int row = a.Int("row number", 0, kMaxSide);
    const Token& label = a.Next("label");
    a.Done();
    // A later label for the same row replaces the earlier one.
    pic_.rowLabels[row] = label.text;
  }

  void Legend(Args& a) {
    const std::string ch = a.Word("character");
    const Rgba c = a.Colour();
    a.Done();
    if (ch.size() != 1 || ch[0] == kSkip)
      Fail("a legend maps one character (not '.') to a colour, got \"" + ch + "\"");
    // Maps look colours up while they are read, so a changed legend affects later maps but not
    // sprites already made.
    legend_[ch[0]] = c;
  }

  void Include(Args& a) {
    const std::string path = Locate(a.Word("file"));
    a.Done();
    // Counts the includes that are open, not all that were read: the count drops again when a file
    // ends, so many includes side by side do not add up.
    if (++includeDepth_ > kMaxDepth) Fail("includes nest too deep (does a file include itself?)");
    ReadFile(path, false);
    --includeDepth_;
  }

  void Use(Args& a) {
    const std::string name = a.Word("name");
    const std::string path = Locate(a.Word("source"));
    a.Done();
    if (depth_ + 1 > kMaxDepth) Fail("\"use\" nests too deep (does a picture use itself?)");
    try {
      // The greater depth stops endless nesting and also frees the used source from having to name
      // an output.
      Picture used = Reader(palette_, root_, depth_ + 1).Build(path);
      // Passed up so that files used indirectly count as dependencies of this picture too. The
      // side files of the used picture are not passed up.
      pic_.dependencies.insert(used.dependencies.begin(), used.dependencies.end());
      images_[name] = std::move(used);
    } catch (const SourceError& e) {
      // Each level puts its own file and line in front, so the message leads from the outer source
      // in to the fault.
      Fail("in the used picture: " + e.message);
    }
  }

  // The image is as wide as the longest row; the missing end of a shorter row is left alone, as
  // '.' is. firstLine is the 1-based line of rows[0], so row y is reported at firstLine + y.
  Canvas MapRows(const std::vector<std::string>& rows, size_t firstLine) const {
    size_t w = 0;
    for (const auto& r : rows) w = std::max(w, r.size());
    if (w > kMaxSide || rows.size() > kMaxSide)
      Fail(file_->path, firstLine,
           "a pixel map may be at most " + std::to_string(kMaxSide) + " pixels across and down");
    Canvas img(static_cast<int>(w), static_cast<int>(rows.size()));
    for (size_t y = 0; y < rows.size(); ++y)
      for (size_t x = 0; x < rows[y].size(); ++x) {
        const char ch = rows[y][x];
        if (ch == kSkip) continue;
        auto it = legend_.find(ch);
        if (it == legend_.end())
          Fail(file_->path, firstLine + y, std::string("character '") + ch + "' has no legend");
        img.Set(static_cast<int>(x), static_cast<int>(y), it->second);
      }
    return img;
  }

  void Sprite(Args& a) {
    const std::string name = a.Word("name");
    a.Done();
    const size_t first = file_->next + 1;
    sprites_[name] = MapRows(Block("sprite"), first);
  }

  // Until the next "at" or "origin", coordinates count from the corner of this cell and drawing is
  // clipped to it.
  void At(Args& a) {
    const int f = a.Int("frame"), r = a.Int("row");
    a.Done();
    const Rect cell = CellRect(f, r);
    Paint().SetOrigin(cell.x, cell.y);
    painter_->SetClip(cell);
  }

  // Also lifts the clip that "at" set, back to the whole picture.
  void Origin(Args& a) {
    const Point p = a.At();
    a.Done();
    Paint().SetOrigin(p.x, p.y);
    painter_->SetClip(Rect{0, 0, pic_.canvas.W(), pic_.canvas.H()});
  }

  void Pixels(Args& a) {
    const Point p = a.At();
    a.Done();
    const size_t first = file_->next + 1;
    const Canvas img = MapRows(Block("pixel map"), first);
    Paint().Stamp(img, Rect{0, 0, img.W(), img.H()}, p, false, false, 1, {});
  }

  void FillCmd(Args& a) {
    const Rect r = a.Box();
    const Rgba c = a.Colour();
    a.Done();
    Paint().Fill(r, c);
  }
  void RectCmd(Args& a) {
    const Rect r = a.Box();
    const Rgba c = a.Colour();
    a.Done();
    Paint().Frame(r, c);
  }
  void EraseCmd(Args& a) {
    const Rect r = a.Box();
    a.Done();
    Paint().Fill(r, kTransparent);
  }
  void LineCmd(Args& a) {
    const Point p = a.At(), q = a.At();
    const Rgba c = a.Colour();
    const int width = a.Flag("width") ? a.Int("width", 1, kMaxScale) : 1;
    a.Done();
    Paint().Line(p, q, c, width);
  }
  void EllipseCmd(Args& a) {
    const Rect r = a.Box();
    const Rgba c = a.Colour();
    a.Done();
    Paint().Ellipse(r, c);
  }
  void PolygonCmd(Args& a) {
    const Rgba c = a.Colour();
    // Takes points until the line ends, so Done is not needed; an odd count of coordinates fails
    // in At for want of a y.
    std::vector<Point> points;
    while (a.More()) points.push_back(a.At());
    if (points.size() < 3) Fail("a polygon needs at least three points");
    Paint().Polygon(points, c);
  }
  void GradientCmd(Args& a) {
    const Rect r = a.Box();
    const Rgba from = a.Colour(), to = a.Colour();
    const bool horizontal = a.Flag("horizontal");
    a.Done();
    Paint().Gradient(r, from, to, horizontal);
  }
  void NoiseCmd(Args& a) {
    const Rect r = a.Box();
    const Rgba c = a.Colour();
    const int percent = a.Int("percent", 0, 100);
    // The upper bound is 1073741824, so the seed fits an int and converts to uint32_t unchanged.
    const int seed = a.Int("seed", 0, 1 << 30);
    std::optional<Rgba> only;
    if (a.Flag("over")) only = a.Colour();
    a.Done();
    Paint().Noise(r, c, percent, static_cast<uint32_t>(seed), only ? &*only : nullptr);
  }
  void OutlineCmd(Args& a) {
    const Rgba c = a.Colour();
    // With no second colour, the first serves for both.
    const Rgba shadow = a.More() ? a.Colour() : c;
    a.Done();
    Paint().Outline(c, shadow);
  }
  void RecolourCmd(Args& a) {
    const Rect r = a.Box();
    const Rgba from = a.Colour(), to = a.Colour();
    a.Done();
    Paint().Recolour(r, from, to);
  }
  void CopyCmd(Args& a) {
    Rect src = a.Box();
    const Point to = a.At();
    const bool fx = a.Flag("flipx"), fy = a.Flag("flipy");
    a.Done();
    // Moves the source box into picture coordinates, while `to` is passed on as given: with the
    // origin at 16 0, a box at x = 2 becomes x = 18.
    src.x += Paint().OriginX(), src.y += painter_->OriginY();
    painter_->Copy(src, to, fx, fy);
  }
  void CopyCellCmd(Args& a) {
    const int f = a.Int("frame"), r = a.Int("row"), tf = a.Int("to frame"), tr = a.Int("to row");
    const bool fx = a.Flag("flipx"), fy = a.Flag("flipy");
    a.Done();
    const Rect from = CellRect(f, r), to = CellRect(tf, tr);
    Painter& p = Paint();
    // The cells are in picture coordinates, so the origin goes to 0 0 for the copy. The old origin
    // and clip are put back afterwards, so that drawing after an "at" carries on in its own cell.
    const Rect clip = p.Clip();
    const int ox = p.OriginX(), oy = p.OriginY();
    p.SetOrigin(0, 0);
    p.SetClip(to);
    p.Copy(from, Point{to.x, to.y}, fx, fy);
    p.SetClip(clip);
    p.SetOrigin(ox, oy);
  }
  void ShiftCmd(Args& a) {
    const Rect r = a.Box();
    const Point by = a.At();
    a.Done();
    Paint().Shift(r, by);
  }

  // Words in the built-in 3 x 5 letters (nameplates, signs), enlarged by a whole factor.
  void TextCmd(Args& a) {
    const Point at = a.At();
    const Rgba c = a.Colour();
    const int scale = a.Int("scale", 1, kMaxScale);
    const Token& words = a.Next("text");
    a.Done();
    // Drawn at its natural size on a canvas of its own, because the enlarging is left to Stamp.
    Canvas img(LabelWidth(words.text), kLabelHeight);
    DrawLabel(img, 0, 0, words.text, c);
    Paint().Stamp(img, Rect{0, 0, img.W(), img.H()}, at, false, false, scale, {});
  }

  struct StampOptions {
    bool flipX = false, flipY = false;
    int scale = 1;
    int turns = 0;  // quarter turns clockwise
    std::vector<std::pair<Rgba, Rgba>> swaps;
  };
  // The options may come in any order. A repeated "scale" or "turn" takes the last value, while
  // each "recolour" adds a pair.
  StampOptions ReadStampOptions(Args& a) {
    StampOptions o;
    while (a.More()) {
      if (a.Flag("flipx"))
        o.flipX = true;
      else if (a.Flag("flipy"))
        o.flipY = true;
      else if (a.Flag("scale"))
        o.scale = a.Int("scale", 1, kMaxScale);
      else if (a.Flag("turn"))
        o.turns = a.Int("quarter turns", 0, 3);
      else if (a.Flag("recolour")) {
        // Read in its own statement, because two Colour calls among the arguments of one call
        // could run in either order.
        const Rgba from = a.Colour();
        o.swaps.emplace_back(from, a.Colour());
      } else {
        // A token is still left here, so Done fails and names it, which also ends the loop.
        a.Done();
      }
    }
    return o;
  }

  // A sprite hides a used picture of the same name. The reference points into the map, so no copy
  // of the pixels is made.
  const Canvas& Image(const std::string& name) const {
    if (auto s = sprites_.find(name); s != sprites_.end()) return s->second;
    if (auto u = images_.find(name); u != images_.end()) return u->second.canvas;
    Fail("no sprite or used picture is called \"" + name + "\"");
  }

  void StampCmd(Args& a) {
    const Canvas& img = Image(a.Word("name"));
    const Point at = a.At();
    const StampOptions o = ReadStampOptions(a);
    Paint().Stamp(img, Rect{0, 0, img.W(), img.H()}, at, o.flipX, o.flipY, o.scale, o.swaps, o.turns);
  }

  void StampCellCmd(Args& a) {
    const std::string name = a.Word("name");
    auto u = images_.find(name);
    if (u == images_.end()) Fail("no used picture is called \"" + name + "\"");
    const Picture& used = u->second;
    const int f = a.Int("frame"), r = a.Int("row");
    const Point at = a.At();
    const StampOptions o = ReadStampOptions(a);
    // Uses the grid of the used picture, not of this one. A picture without "cell" counts as one
    // cell, so only frame 0, row 0 passes the check.
    const int cw = used.cellW ? used.cellW : used.canvas.W();
    const int ch = used.cellH ? used.cellH : used.canvas.H();
    if (f < 0 || r < 0 || (f + 1) * cw > used.canvas.W() || (r + 1) * ch > used.canvas.H())
      Fail("\"" + name + "\" has no cell " + std::to_string(f) + " " + std::to_string(r));
    Paint().Stamp(used.canvas, Rect{f * cw, r * ch, cw, ch}, at, o.flipX, o.flipY, o.scale, o.swaps, o.turns);
  }

  // --- Fonts -------------------------------------------------------------------------------

  struct FontState {
    std::string file;
    int leading = 0, mainH = 0;
    std::vector<int> widths;  // -1: no glyph given
  };

  void Font(Args& a) {
    MainOnly("font");
    if (font_) Fail("\"font\" is given twice");
    if (!pic_.cellW) Fail("\"cell\" must come before \"font\"");
    FontState f;
    f.file = a.Word("description file");
    f.leading = a.Int("leading", 0, kMaxSide);
    f.mainH = a.Int("main height", 0, kMaxSide);
    a.Done();
    if (f.file.find('/') != std::string::npos || f.file.size() < 5 ||
        f.file.substr(f.file.size() - 4) != ".cff")
      Fail("the font description must be a plain file name ending in \".cff\"");
    // One entry per cell, row by row. The -1 keeps a cell with no glyph apart from a glyph whose
    // width is 0.
    f.widths.assign((pic_.canvas.W() / pic_.cellW) * (pic_.canvas.H() / pic_.cellH), -1);
    font_ = std::move(f);
  }

  void Glyph(Args& a) {
    if (!font_) Fail("\"font\" must come before \"glyph\"");
    const Token& t = a.Next("character");
    // The cast to unsigned char below keeps bytes above 127 from turning negative.
    int code = 0;
    if (t.quoted && t.text.size() == 1)
      code = static_cast<unsigned char>(t.text[0]);
    else if (!t.quoted && t.text == "space")
      code = ' ';
    else
      Fail("a glyph names its character in single quotes, like 'A', or as space");
    // 'A' is 65 and so cell 33; on a sheet of 16 columns that is column 1 of row 2, both from 0.
    const int cell = code - kFirstChar;
    if (cell < 0 || cell >= static_cast<int>(font_->widths.size()))
      Fail("the font has no cell for character " + std::to_string(code));
    if (font_->widths[cell] >= 0) Fail("character '" + t.text + "' is drawn twice");
    int width = -1;
    if (a.Flag("width")) width = a.Int("width", 0, pic_.cellW);
    a.Done();
    const size_t first = file_->next + 1;
    const Canvas img = MapRows(Block("glyph"), first);
    if (img.W() > pic_.cellW || img.H() > pic_.cellH)
      Fail("the glyph is larger than its " + std::to_string(pic_.cellW) + " x " + std::to_string(pic_.cellH) +
           " cell");
    // One past the rightmost pixel that is not empty, so trailing '.' does not count. It is the
    // default width; a given width may be larger, which leaves room after the letter (ink 5, width
    // 6), but not smaller.
    int ink = 0;
    for (int y = 0; y < img.H(); ++y)
      for (int x = 0; x < img.W(); ++x)
        if (!img.Get(x, y).Empty()) ink = std::max(ink, x + 1);
    if (width >= 0 && width < ink)
      Fail("the glyph is drawn " + std::to_string(ink) + " wide but its width says " + std::to_string(width));
    font_->widths[cell] = width >= 0 ? width : ink;
    const int cols = pic_.canvas.W() / pic_.cellW;
    Painter& p = Paint();
    // The stamp position is in picture coordinates, so origin and clip are set aside and put back,
    // as in "copycell". The whole picture will do as the clip, because the glyph was checked
    // against the cell size.
    const Rect clip = p.Clip();
    const int ox = p.OriginX(), oy = p.OriginY();
    p.SetOrigin(0, 0);
    p.SetClip(Rect{0, 0, pic_.canvas.W(), pic_.canvas.H()});
    p.Stamp(img, Rect{0, 0, img.W(), img.H()}, Point{(cell % cols) * pic_.cellW, (cell / cols) * pic_.cellH},
            false, false, 1, {});
    p.SetClip(clip);
    p.SetOrigin(ox, oy);
  }

  // Writes a header of image name, columns, rows, leading and main height, then a width and height
  // for each cell, one text line per sheet row.
  void FinishFont() {
    const int cols = pic_.canvas.W() / pic_.cellW, rows = pic_.canvas.H() / pic_.cellH;
    const std::string image = fs::path(pic_.output).filename().string();
    std::ostringstream out;
    out << image << ' ' << cols << ' ' << rows << ' ' << font_->leading << ' ' << font_->mainH << '\n';
    for (int k = 0; k < cols * rows; ++k) {
      int w = font_->widths[k];
      // A cell without a glyph is no error; it gets width 0.
      if (w < 0) w = 0;
      // Ends the text line after the last column: with 16 columns, k = 15 gives 16 % 16 = 0.
      out << w << ' ' << pic_.cellH << ((k + 1) % cols ? ' ' : '\n');
    }
    pic_.sideFiles[(fs::path(pic_.output).parent_path() / font_->file).string()] = out.str();
  }

  // --- Tile sheets -------------------------------------------------------------------------

  void Types(Args& a) {
    MainOnly("types");
    a.Done();
    if (!pic_.cellW) Fail("\"cell\" must come before \"types\"");
    const size_t first = file_->next + 1;
    const std::vector<std::string> rows = Block("cell-type map");
    const int cols = pic_.canvas.W() / pic_.cellW, count = pic_.canvas.H() / pic_.cellH;
    std::string text;
    const TypeMapError error = WriteTypeMap(rows, cols, count, text);
    // error.row counts from 0 and `first` is the line of row 0, so the sum is the source line at
    // fault.
    if (!error.message.empty()) Fail(file_->path, first + error.row, error.message);
    fs::path side = fs::path(pic_.output);
    side.replace_extension(".types");
    pic_.sideFiles[side.string()] = text;
  }

  void Cta(Args& a) {
    MainOnly("cta");
    const int layer = a.Int("layer", 0, 99), frames = a.Int("frames", 0, 99), delay = a.Int("delay", 0, 9999);
    a.Done();
    // Needs the output name already, so "output" must come before "cta".
    if (pic_.output.size() < 5 || pic_.output.back() != 'a')
      Fail("only an animated sheet (output ending in 'a', like \"Water.pnga\") has a \"cta\"");
    if (ctaLines_ == 8) Fail("an animated sheet describes at most 8 rows");
    ++ctaLines_;
    // Cuts the last four characters: "Water.pnga" becomes "Water." and then "Water.cta".
    const std::string path = pic_.output.substr(0, pic_.output.size() - 4) + "cta";
    // Each "cta" command adds one line to the same side file, in source order.
    pic_.sideFiles[path] +=
        std::to_string(layer) + ' ' + std::to_string(frames) + ' ' + std::to_string(delay) + '\n';
  }

  // Held by reference, so the palette must outlive the Reader.
  const Palette& palette_;
  std::string root_;
  // 0 for the source asked for, one more for each "use" on the way down.
  int depth_;
  int includeDepth_ = 0;
  Picture pic_;
  // Not owned: points at the File held by the ReadFile call at work, and is null before and after
  // reading.
  File* file_ = nullptr;
  std::unique_ptr<Painter> painter_;
  std::map<char, Rgba> legend_;
  std::map<std::string, Canvas> sprites_;
  std::map<std::string, Picture> images_;
  std::optional<FontState> font_;
  int ctaLines_ = 0;
};

}  // namespace

Picture BuildPicture(const std::string& sourcePath, const Palette& palette, const std::string& root) {
  return Reader(palette, root, 0).Build(sourcePath);
}

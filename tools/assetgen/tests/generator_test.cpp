// SPDX-License-Identifier: GPL-3.0-or-later
// What the drawing commands and side files promise, on small sources, and that the real
// sources give the same bytes on every run.

#include <gtest/gtest.h>

#include <cstdlib>

#include "Png.h"
#include "Svg.h"
#include "TempSource.h"

namespace {

namespace fs = std::filesystem;

// Builds small sources in a scratch folder and compares single pixels, the icon text and the side
// files with values worked out by hand. The last test runs the generator program itself over the
// real sources and compares the bytes of two runs. This shared head describes two 4 x 4 cells side
// by side, with the letters k and r for colours that TempSource's palette holds.
const std::string kHead = "output a.png\nsize 8 4\ncell 4 4\nlegend k ink\nlegend r red\n";

// The result of Find is dereferenced at once, so the name must be ink, red or white, the colours
// TempSource defines.
Rgba Colour(const TempSource& t, const char* name) { return *t.Colours().Find(name); }

TEST(Generator, ScalableIconIsOneSquareAPixelWithRunsJoined) {
  Canvas c(3, 2);
  // The expected text follows from these numbers: 200, 16, 0 is c81000 in hex, and alpha 51 of 255
  // is an opacity of 0.200.
  const Rgba red{200, 16, 0, 255}, glass{0, 0, 255, 51};
  c.Set(0, 0, red);
  c.Set(1, 0, red);
  c.Set(2, 1, glass);
  // The two red pixels share one rect of width 2, pixels never set get no rect, and the opaque run
  // carries no fill-opacity.
  EXPECT_EQ(SvgText(c),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"3\" height=\"2\" viewBox=\"0 0 3 2\" "
            "shape-rendering=\"crispEdges\">\n"
            "<rect x=\"0\" y=\"0\" width=\"2\" height=\"1\" fill=\"#c81000\"/>\n"
            "<rect x=\"2\" y=\"1\" width=\"1\" height=\"1\" fill=\"#0000ff\" fill-opacity=\"0.200\"/>\n"
            "</svg>\n");
}

TEST(Generator, CellDrawingStaysInsideTheCell) {
  TempSource temp;
  // Cell 1 0 starts at x = 4, and both commands reach past it on the left and right. Without
  // clipping they would colour x = 0 to 3, which must stay empty.
  temp.Write("x.pic", kHead + "at 1 0\nfill -10 -10 40 40 red\nline -5 1 20 1 ink\n");
  const Picture pic = temp.Build("x.pic");
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(pic.canvas.Get(x, y).Empty(), x < 4) << x << "," << y;
  EXPECT_EQ(pic.canvas.Get(5, 1), Colour(temp, "ink"));
}

TEST(Generator, OutlineIsDarkerAwayFromTheLight) {
  TempSource temp;
  // One red pixel in the middle of a 5 x 5 picture leaves room for an outline on every side. The
  // first outline colour goes left and above, the second right and below.
  temp.Write("x.pic", "output a.png\nsize 5 5\nlegend r red\npixels 2 2\nr\nend\noutline ink white\n");
  const Picture pic = temp.Build("x.pic");
  EXPECT_EQ(pic.canvas.Get(1, 2), Colour(temp, "ink"));    // left: lit side
  EXPECT_EQ(pic.canvas.Get(2, 1), Colour(temp, "ink"));    // above
  EXPECT_EQ(pic.canvas.Get(3, 2), Colour(temp, "white"));  // right: shadow side
  EXPECT_EQ(pic.canvas.Get(2, 3), Colour(temp, "white"));  // below
  EXPECT_TRUE(pic.canvas.Get(1, 1).Empty());               // diagonals stay empty
}

TEST(Generator, SpritesStampFlippedScaledAndRecoloured) {
  TempSource temp;
  // The sprite is two pixels wide and one high. At scale 2 its ink covers x = 0 to 1 and its red x
  // = 2 to 3, both on rows 0 and 1. The flipped stamp puts the red end first, so x = 4 is white
  // after recolouring and x = 5 is ink.
  temp.Write("x.pic",
             "output a.png\nsize 8 4\nlegend k ink\nlegend r red\n"
             "sprite s\nkr\nend\nstamp s 0 0 scale 2\nstamp s 4 0 flipx recolour red white\n");
  const Picture pic = temp.Build("x.pic");
  EXPECT_EQ(pic.canvas.Get(1, 1), Colour(temp, "ink"));
  EXPECT_EQ(pic.canvas.Get(2, 1), Colour(temp, "red"));
  EXPECT_EQ(pic.canvas.Get(4, 0), Colour(temp, "white"));
  EXPECT_EQ(pic.canvas.Get(5, 0), Colour(temp, "ink"));
}

TEST(Generator, UsedPictureCellsStampAtScale) {
  TempSource temp;
  temp.Write("parts/sheet.pic", kHead + "at 1 0\nfill 0 0 4 4 red\n");
  // Only column 1 of the used sheet is red, so picking the wrong cell would leave the picture
  // empty. Its 4 x 4 pixels at scale 2 fill all 8 x 8, which is why the far corner 7, 7 is tested.
  temp.Write("x.pic", "output b.png\nsize 8 8\nuse sheet parts/sheet.pic\nstampcell sheet 1 0 0 0 scale 2\n");
  const Picture pic = temp.Build("x.pic");
  EXPECT_EQ(pic.canvas.Get(7, 7), Colour(temp, "red"));
  EXPECT_TRUE(pic.dependencies.count((temp.Dir() / "parts/sheet.pic").string()));
}

TEST(Generator, TileSheetWritesTypesAndAnimation) {
  TempSource temp;
  // An 8 x 8 sheet of 4 x 4 cells needs two rows of two type characters. Both side files take the
  // output's path with another extension, and the cta lines come out in source order.
  temp.Write("x.pic", "output tiles/W.pnga\nsize 8 8\ncell 4 4\ntypes\n#=\n~R\nend\ncta 0 1 8\ncta 1 1 9\n");
  const Picture pic = temp.Build("x.pic");
  EXPECT_EQ(pic.sideFiles.at("tiles/W.types"), "cells 2 2\nSOLID THROUGH_TOP\nWATER SPIKE_TOPRIGHT\n");
  EXPECT_EQ(pic.sideFiles.at("tiles/W.cta"), "0 1 8\n1 1 9\n");
}

TEST(Generator, FontWritesItsDescriptionWithInkWidths) {
  TempSource temp;
  temp.Write("x.pic",
             "output font/f.png\nsize 8 4\ncell 4 4\nlegend w white\n"
             "font f.cff 1 4\nglyph space width 1\nend\nglyph '!'\n.w\n.w\nend\n");
  const Picture pic = temp.Build("x.pic");
  EXPECT_EQ(pic.sideFiles.at("font/f.cff"), "f.png 2 1 1 4\n1 4 2 4\n");
  EXPECT_EQ(pic.canvas.Get(5, 1), Colour(temp, "white"));
}

// Runs the generator twice on every real source: the bytes must not change.
TEST(Generator, RealSourcesGiveTheSameBytesEveryRun) {
  TempSource temp;
  auto run = [&](const fs::path& source, const fs::path& out) {
    const std::string command = std::string(ASSETGEN_EXE) +
                                " picture --palette " ASSETS_DIR "/palette.txt --root " ASSETS_DIR
                                " --data " +
                                out.string() + " " + source.string();
    return std::system(command.c_str());
  };
  auto read = [](const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  int checked = 0;
  for (const auto& entry : fs::recursive_directory_iterator(ASSETS_DIR)) {
    if (entry.path().extension() != ".pic") continue;
    const fs::path first = temp.Dir() / "first", second = temp.Dir() / "second";
    ASSERT_EQ(run(entry.path(), first), 0) << entry.path();
    ASSERT_EQ(run(entry.path(), second), 0) << entry.path();
    for (const auto& made : fs::recursive_directory_iterator(first)) {
      if (!made.is_regular_file()) continue;
      const std::string a = read(made.path());
      // A file that the second run did not make reads as an empty string, so it fails the
      // comparison, because a must not be empty.
      const std::string b = read(second / fs::relative(made.path(), first));
      EXPECT_TRUE(!a.empty() && a == b) << made.path() << " differs between runs";
      ++checked;
    }
    // Both folders are emptied for the next source, so that files left from this one are not
    // compared again.
    fs::remove_all(first);
    fs::remove_all(second);
  }
  // Fails when no file was compared at all, as the loop alone would pass on a folder without
  // sources.
  EXPECT_GT(checked, 0);
}

}  // namespace

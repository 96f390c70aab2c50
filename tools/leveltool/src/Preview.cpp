// SPDX-License-Identifier: GPL-3.0-or-later
#include "Preview.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

#include "KindPictures.h"
#include "OneWay.h"
#include "Placed.h"
#include "Rules.h"
#include "SceneFacts.h"
#include "SheetInfo.h"
#include "ToolError.h"
#include "engine/OutputFile.h"
#include "platform/StringWriter.h"

namespace {

// Draws a level as a PNG at 1/scale of world size. DrawPreview paints in layers on one Canvas:
// sky, tiles, hidden margins, arrivals, character pictures, then the outlines of placements,
// one-way areas and story scenes, each over what came before. The drawing functions work in world
// pixels and leave the scaling to Canvas, except where a sheet is blitted straight onto its
// surface. The picture is encoded in memory and written to disk last.
struct Colour {
  Uint8 r, g, b, a;
};
constexpr Colour kSky = {24, 30, 56, 255};
constexpr Colour kHidden = {0, 0, 0, 140};
constexpr Colour kMissingSheet = {255, 0, 255, 255};
constexpr Colour kInvisibleSolid = {200, 200, 200, 110};
constexpr Colour kInvisibleWater = {60, 120, 255, 110};
constexpr Colour kHurts = {255, 60, 60, 255};
constexpr Colour kHarmless = {80, 255, 120, 255};
constexpr Colour kPlayer = {255, 230, 60, 255};
constexpr Colour kTrigger = {255, 80, 255, 255};
constexpr Colour kScene = {255, 160, 40, 255};
constexpr Colour kSceneBand = {255, 160, 40, 70};
constexpr Colour kView = {120, 220, 255, 255};
constexpr Colour kFire = {255, 110, 20, 255};
constexpr Colour kOneWay = {240, 240, 240, 255};

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Takes rectangles in world pixels and draws them at 1/scale_. Ok() must be checked before
// drawing, since either surface may have failed to be made.
class Canvas {
 public:
  Canvas(int w, int h, int scale)
      : scale_(scale),
        s_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface),
        dot_(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface) {}

  bool Ok() const { return s_ && dot_; }
  SDL_Surface* Get() { return s_.get(); }
  SDL_Rect ToCanvas(SDL_Rect world) const {
    // Sizes are kept to at least one pixel, so thin things stay visible: at scale 8 a width of 4
    // would otherwise become 0.
    return {world.x / scale_, world.y / scale_, std::max(1, world.w / scale_), std::max(1, world.h / scale_)};
  }
  void Fill(SDL_Rect world, Colour c) {
    SDL_Rect r = ToCanvas(world);
    // SDL_FillRect overwrites and does not blend, so the colour goes into a one-pixel surface that
    // is stretched over the target. That blit mixes translucent colours with the picture below.
    SDL_FillRect(dot_.get(), nullptr, SDL_MapRGBA(dot_->format, c.r, c.g, c.b, c.a));
    SDL_SetSurfaceBlendMode(dot_.get(), c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_BlitScaled(dot_.get(), nullptr, s_.get(), &r);
  }
  void Outline(SDL_Rect world, Colour c) {
    // One canvas pixel in world units. The four strips overlap at the corners, which would show
    // with a translucent colour.
    const int t = scale_;
    Fill({world.x, world.y, world.w, t}, c);
    Fill({world.x, world.y + world.h - t, world.w, t}, c);
    Fill({world.x, world.y, t, world.h}, c);
    Fill({world.x + world.w - t, world.y, t, world.h}, c);
  }
  void VLine(int x, int y0, int y1, Colour c) { Fill({x, y0, scale_, y1 - y0}, c); }

 private:
  int scale_;
  Surface s_, dot_;
};

void DrawTiles(Canvas& cv, const LevelFile& f, const std::vector<Surface>& sheets) {
  // Layer 0 is drawn last and so ends up on top.
  for (int layer = kLevelLayers - 1; layer >= 0; --layer) {
    for (int y = 0; y < f.h; ++y) {
      for (int x = 0; x < f.w; ++x) {
        const auto& cell = f.Cell(layer, x, y);
        if (!cell) continue;
        const SDL_Rect world = {x * kTile, y * kTile, kTile, kTile};
        // Column or row 0 means the cell has no picture. On the collision layer its type still
        // matters, so solid and water cells are tinted to make them visible.
        if (cell->column == 0 || cell->row == 0) {
          if (layer == kCollisionLayer && cell->type != NONSOLID) {
            cv.Fill(world, cell->type == WATER ? kInvisibleWater : kInvisibleSolid);
          }
          continue;
        }
        SDL_Surface* sheet = sheets[cell->sheet].get();
        if (!sheet) {
          cv.Fill(world, kMissingSheet);
          continue;
        }
        // Cells count from 1 on the sheet, so column 3 starts two cells from the left.
        SDL_Rect src = {(cell->column - 1) * kSheetCell, (cell->row - 1) * kSheetCell, kSheetCell,
                        kSheetCell};
        SDL_Rect dst = cv.ToCanvas(world);
        SDL_BlitScaled(sheet, &src, cv.Get(), &dst);
      }
    }
  }
}

void DrawMargins(Canvas& cv, const LevelFile& f) {
  const int w = kTile * f.w, h = kTile * f.h;
  cv.Fill({0, 0, kHiddenLeft, h}, kHidden);
  cv.Fill({w - kHiddenRight, 0, kHiddenRight, h}, kHidden);
  // The top and bottom bands stop short of the side bands, so the translucent black is not laid
  // twice in the corners.
  cv.Fill({kHiddenLeft, 0, w - kHiddenLeft - kHiddenRight, kHiddenTop}, kHidden);
  cv.Fill({kHiddenLeft, h - kHiddenBottom, w - kHiddenLeft - kHiddenRight, kHiddenBottom}, kHidden);
}

void DrawArrivals(Canvas& cv, const LevelFile& f, World& world) {
  // This grid holds the tiles alone, as no blocks are added to it.
  const LevelGrid g(f);
  const Arrival a = ArrivalsOf(f.name, world);
  const Box& body = kPlayerKind.box;
  auto draw = [&](int column, int x) {
    const int floor = StandingFloor(g, column);
    if (floor >= 0) cv.Outline({x + body.x, kTile * floor - body.h, body.w, body.h}, kPlayer);
  };
  // Shown when another level leads in here or when this level has a neighbour on that side. If the
  // column has no floor, nothing is drawn.
  if (a.west || f.west != kNoNeighbour) draw(2, 96);
  if (a.east || f.east != kNoNeighbour) draw(f.w - 3, kTile * f.w - 242);
  if (HasDefaultFraming(f)) cv.Outline({kHiddenLeft, kDefaultCameraY, kViewW, kViewH}, kView);
}

void DrawPlaced(Canvas& cv, const LevelFile& f, World& world) {
  const std::vector<Placed> placed = ListPlaced(f, world.TreeHeight());
  for (size_t i = 0; i < placed.size(); ++i) {
    const Placed& p = placed[i];
    if (p.trigger && p.def->triggerStart) {
      // Pairs the start corner with the first later end record of the same number; without one,
      // nothing is drawn.
      for (size_t j = i + 1; j < placed.size(); ++j) {
        const Placed& e = placed[j];
        if (e.trigger && !e.def->triggerStart && e.def->triggerNum == p.def->triggerNum) {
          cv.Outline(
              {p.record.x, p.record.y, e.record.x - p.record.x + kTile, e.record.y - p.record.y + kTile},
              kTrigger);
          break;
        }
      }
      continue;
    }
    if (!p.Known()) continue;
    const Colour c = p.start ? kPlayer : IsHazard(p) ? kHurts : kHarmless;
    if (p.Kind().hasBox) {
      cv.Outline({p.Left(), p.Top(), p.Kind().box.w, p.Kind().box.h}, c);
    } else {
      cv.Outline({p.sprite.x, p.sprite.y, kTile, std::max(kTile, p.height)}, c);
    }
  }
}

void DrawOneWayAreas(Canvas& cv, const std::vector<Placed>& placed) {
  for (const OneWayArea& a : OneWayAreas(placed))
    cv.Outline({a.left, a.top, a.right - a.left, a.bottom - a.top}, kOneWay);
}

void DrawScenes(Canvas& cv, const LevelFile& f) {
  const int h = kTile * f.h;
  if (f.name == kLakeLevel) {
    cv.VLine(kLakeStopX, 0, h, kScene);
    for (int x : kLakeCameraTargets) cv.VLine(x, 0, kTile, kView);
    cv.Outline({kLakeVillager.x, kLakeVillager.y, kLakeVillagerSize, kLakeVillagerSize}, kScene);
    cv.VLine(kBootsFrom.x, kBootsTo.y, kBootsFrom.y, kScene);
  }
  if (f.name == kBossLevel) {
    cv.VLine(kBossWalkToX, 0, h, kScene);
    cv.Fill({kBossDropLeft, 0, kBossDropWidth, h}, kSceneBand);
    // Marks the same distance to the left and right of the player's centre.
    for (int side : {-1, 1}) cv.VLine(kPlayerCentreAfterWalk + side * kBossRobotCall, 0, h, kView);
  }
  // Goes by the set-up row and not the level's name, so any level whose row has fires shows them.
  if (LevelSetupFor(f).fires) {
    for (const Point& p : kFires) cv.Outline({p.x, p.y, kFireSize, kFireSize}, kFire);
  }
  if (f.name == kClearLevel) {
    cv.VLine(kEndingX, 0, h, kScene);
    for (const WorldRect& r : kEndingWindows) cv.Outline({r.x, r.y, r.w, r.h}, kScene);
  }
}

}  // namespace

void DrawPreview(const LevelFile& f, World& world, const std::string& outPath, int scale) {
  // The scale must not be 0. A tiny level at a large scale still gets a canvas of one pixel.
  Canvas cv(std::max(1, kTile * f.w / scale), std::max(1, kTile * f.h / scale), scale);
  if (!cv.Ok()) throw ToolError{outPath, "", std::string("no picture could be made: ") + SDL_GetError()};
  SDL_FillRect(cv.Get(), nullptr, SDL_MapRGBA(cv.Get()->format, kSky.r, kSky.g, kSky.b, kSky.a));
  std::vector<Surface> sheets;
  for (const std::string& s : f.sheets) {
    // A sheet that cannot be loaded stays in the list as null, because cells refer to sheets by
    // position; DrawTiles fills its cells with the missing-sheet colour.
    sheets.emplace_back(IMG_Load((world.DataDir() + "/tiles/" + s).c_str()), SDL_FreeSurface);
    if (sheets.back()) SDL_SetSurfaceBlendMode(sheets.back().get(), SDL_BLENDMODE_BLEND);
  }
  DrawTiles(cv, f, sheets);
  DrawMargins(cv, f);
  DrawArrivals(cv, f, world);
  const std::vector<Placed> placed = ListPlaced(f, world.TreeHeight());
  // Comes before DrawPlaced so that the outlines lie over the pictures.
  DrawKindPictures(cv.Get(), scale, placed, world.DataDir());
  DrawPlaced(cv, f, world);
  DrawOneWayAreas(cv, placed);
  DrawScenes(cv, f);
  std::string png;
  SDL_RWops* out = StringWriter(&png);
  // The last argument makes SDL_image close the writer, on failure too, so it must not be closed
  // again here.
  if (!out || IMG_SavePNG_RW(cv.Get(), out, 1) != 0) {
    throw ToolError{outPath, "", std::string("the picture cannot be made: ") + IMG_GetError()};
  }
  std::string why;
  if (!WriteWholeFile(outPath, png, &why))
    throw ToolError{outPath, "", "the picture cannot be written: " + why};
}

#include "graphics/backend/AlphaCoverage.h"

namespace {
constexpr uint8_t kOpaque = 255;
constexpr int kKeyBits = 16;
}  // namespace

AlphaCoverage::AlphaCoverage(int w, int h, const uint8_t* rgba) : w_(w), h_(h) {
  alpha_.resize(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < alpha_.size(); ++i) alpha_[i] = rgba[i * 4 + 3];
}

CellAlpha AlphaCoverage::Classify(int x0, int y0, int x1, int y1) {
  if (x0 < 0 || y0 < 0 || x1 > w_ || y1 > h_ || x0 >= x1 || y0 >= y1) return CellAlpha::Translucent;
  uint64_t key = (static_cast<uint64_t>(x0) << (3 * kKeyBits)) | (static_cast<uint64_t>(y0) << (2 * kKeyBits)) |
                 (static_cast<uint64_t>(x1) << kKeyBits) | static_cast<uint64_t>(y1);
  auto found = known_.find(key);
  if (found != known_.end()) return found->second;
  CellAlpha a = Scan(x0, y0, x1, y1);
  known_.emplace(key, a);
  return a;
}

CellAlpha AlphaCoverage::Scan(int x0, int y0, int x1, int y1) const {
  bool anyClear = false, anyOpaque = false;
  for (int y = y0; y < y1; ++y) {
    const uint8_t* row = &alpha_[static_cast<size_t>(y) * w_];
    for (int x = x0; x < x1; ++x) {
      if (row[x] == kOpaque) {
        anyOpaque = true;
      } else if (row[x] == 0) {
        anyClear = true;
      } else {
        return CellAlpha::Translucent;
      }
    }
  }
  if (!anyOpaque) return CellAlpha::Clear;
  return anyClear ? CellAlpha::Cutout : CellAlpha::Opaque;
}

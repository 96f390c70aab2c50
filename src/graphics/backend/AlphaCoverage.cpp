// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphics/backend/AlphaCoverage.h"

namespace {
constexpr uint8_t kOpaque = 255;
// Each corner coordinate gets 16 bits of the 64-bit cache key, so keys stay distinct only while
// coordinates are at most 65535.
constexpr int kKeyBits = 16;

// What a texel's alpha is, in two bits: four texels to a byte.
enum Kind : uint8_t { kClearTexel, kOpaqueTexel, kTranslucentTexel };
constexpr int kTexelsPerByte = 4;
constexpr int kBitsPerTexel = 2;

Kind KindOf(uint8_t alpha) {
  if (alpha == kOpaque) return kOpaqueTexel;
  return alpha == 0 ? kClearTexel : kTranslucentTexel;
}
}  // namespace

AlphaCoverage::AlphaCoverage(int w, int h, const uint8_t* rgba) : w_(w), h_(h) {
  size_t n = static_cast<size_t>(w) * h;
  // Rounds up, so 5 texels take 2 bytes. The new bytes are zero, which the OR below relies on.
  kinds_.resize((n + kTexelsPerByte - 1) / kTexelsPerByte);
  for (size_t i = 0; i < n; ++i) {
    // Texel 6 lands in byte 1, shifted left by 4 bits.
    kinds_[i / kTexelsPerByte] |= KindOf(rgba[i * 4 + 3]) << (i % kTexelsPerByte * kBitsPerTexel);
  }
}

CellAlpha AlphaCoverage::Classify(int x0, int y0, int x1, int y1) {
  // Must come before the key is built: a negative coordinate would spread its sign bits over the
  // other fields. Empty cells count as translucent too.
  if (x0 < 0 || y0 < 0 || x1 > w_ || y1 > h_ || x0 >= x1 || y0 >= y1) return CellAlpha::Translucent;
  uint64_t key = (static_cast<uint64_t>(x0) << (3 * kKeyBits)) |
                 (static_cast<uint64_t>(y0) << (2 * kKeyBits)) | (static_cast<uint64_t>(x1) << kKeyBits) |
                 static_cast<uint64_t>(y1);
  // Results never go stale, since kinds_ is filled only in the constructor.
  auto found = known_.find(key);
  if (found != known_.end()) return found->second;
  CellAlpha a = Scan(x0, y0, x1, y1);
  known_.emplace(key, a);
  return a;
}

// Expects a non-empty cell inside the texture, as Classify ensures. One translucent texel settles
// the answer and ends the scan.
CellAlpha AlphaCoverage::Scan(int x0, int y0, int x1, int y1) const {
  bool anyClear = false, anyOpaque = false;
  for (int y = y0; y < y1; ++y) {
    size_t row = static_cast<size_t>(y) * w_;
    for (int x = x0; x < x1; ++x) {
      size_t i = row + x;
      switch ((kinds_[i / kTexelsPerByte] >> (i % kTexelsPerByte * kBitsPerTexel)) & 3) {
        case kOpaqueTexel: anyOpaque = true; break;
        case kClearTexel: anyClear = true; break;
        default: return CellAlpha::Translucent;
      }
    }
  }
  if (!anyOpaque) return CellAlpha::Clear;
  return anyClear ? CellAlpha::Cutout : CellAlpha::Opaque;
}

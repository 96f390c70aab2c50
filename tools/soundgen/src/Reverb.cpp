// SPDX-License-Identifier: GPL-3.0-or-later
#include "Reverb.h"

#include <array>
#include <cstddef>

namespace {
// Simulates a room with delay lines that start out silent on each call. RenderReverb runs Side
// twice over the same send, and Side feeds each sample to all the combs, sums them and passes the
// sum through the all-passes in turn. The output is exactly as long as the send, so a caller who
// wants the decay must pad the send with silence.
constexpr std::array<int, 8> kCombs = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> kAllPasses = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;
constexpr double kInputGain = 0.015;
constexpr double kAllPassFeedback = 0.5;
constexpr double kRoomLeast = 0.7, kRoomRange = 0.28;  // comb feedback for room 0 and its growth

// A ring buffer whose oldest sample is the output, so input returns one line length later and then
// circulates, scaled by feedback. The length must be above 0.
class Comb {
 public:
  explicit Comb(int length) : line_(length) {}
  double Next(double in, double feedback, double damp) {
    const double out = line_[pos_];
    // A one-pole low-pass inside the feedback path: damp 0 leaves the echo unchanged, and higher
    // values make high frequencies die away sooner.
    store_ = out * (1 - damp) + store_ * damp;
    line_[pos_] = in + store_ * feedback;
    pos_ = (pos_ + 1) % line_.size();
    return out;
  }

 private:
  std::vector<double> line_;
  size_t pos_ = 0;
  double store_ = 0;
};

// Thickens the echoes: a single 1 comes out as -1 at once, 1 after one line length, 0.5 after two,
// and halves from there.
class AllPass {
 public:
  explicit AllPass(int length) : line_(length) {}
  double Next(double in) {
    const double delayed = line_[pos_];
    line_[pos_] = in + delayed * kAllPassFeedback;
    pos_ = (pos_ + 1) % line_.size();
    return delayed - in;
  }

 private:
  std::vector<double> line_;
  size_t pos_ = 0;
};

std::vector<double> Side(const std::vector<float>& send, int spread, double room, double damp) {
  std::vector<Comb> combs;
  std::vector<AllPass> passes;
  // The spread lengthens every line, so the right side's first comb is 1139 samples against 1116
  // on the left.
  for (int length : kCombs) combs.emplace_back(length + spread);
  for (int length : kAllPasses) passes.emplace_back(length + spread);
  // Room 0 gives 0.7 and room 1 gives 0.98. At 1 or above the combs would no longer decay.
  const double feedback = kRoomLeast + kRoomRange * room;
  std::vector<double> out(send.size());
  for (size_t i = 0; i < send.size(); ++i) {
    const double in = send[i] * kInputGain;
    double s = 0;
    for (Comb& comb : combs) s += comb.Next(in, feedback, damp);
    for (AllPass& pass : passes) s = pass.Next(s);
    out[i] = s;
  }
  return out;
}
}  // namespace

std::vector<float> RenderReverb(const std::vector<float>& send, double room, double damp) {
  const std::vector<double> left = Side(send, 0, room, damp);
  const std::vector<double> right = Side(send, kStereoSpread, room, damp);
  std::vector<float> stereo(send.size() * 2);
  for (size_t i = 0; i < send.size(); ++i) {
    stereo[2 * i] = static_cast<float>(left[i]);
    stereo[2 * i + 1] = static_cast<float>(right[i]);
  }
  return stereo;
}

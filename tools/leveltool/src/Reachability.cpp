// SPDX-License-Identifier: GPL-3.0-or-later
#include "Reachability.h"

#include <algorithm>
#include <deque>

#include "EntityKinds.h"
#include "Envelope.h"

namespace {

constexpr int kFarthestJump = 8;  // columns; beyond any gap the envelope clears

class Graph {
 public:
  explicit Graph(const ReachProblem& p) : p_(p), g_(*p.grid), w_(g_.w), h_(g_.h) {}

  int Nodes() const { return 2 * w_ * h_ + 1 + w_; }
  int Stand(int c, int r) const { return c * h_ + r; }
  int Swim(int c, int r) const { return w_ * h_ + c * h_ + r; }
  int Exit() const { return 2 * w_ * h_; }
  int Sink(int c) const { return 2 * w_ * h_ + 1 + c; }
  bool IsSink(int n) const { return n > Exit(); }
  ReachCell CellOf(int n) const {
    const bool swim = n >= w_ * h_;
    const int i = swim ? n - w_ * h_ : n;
    return {i / h_, i % h_, swim};
  }

  int LandNode(int c, int r) const {
    const Landing l = FallDown(g_, c, r);
    if (l.kind == Landing::Bottom) return South(c);
    return l.kind == Landing::Swim ? Swim(c, l.row) : StandOrSink(c, l.row);
  }

  bool IsGoal(int n) const {
    if (n == Exit()) return true;
    if (!p_.hasTarget || n >= Exit()) return false;
    const ReachCell cell = CellOf(n);
    const int left = cell.column * kTile, right = left + kTile;
    const int feet = cell.swimming ? (cell.row + 1) * kTile : cell.row * kTile;
    const int top = feet - kPlayerBox.h - kJumpHeight;
    return right > p_.targetLeft && left < p_.targetRight && feet > p_.targetTop && top < p_.targetBottom;
  }

  // Out of the bottom: the south exit, or lost.
  int South(int c) const {
    if (!p_.southOpen) return Sink(c);
    southReached = true;
    return Exit();
  }

  // Set while the search runs: a move out of the bottom was found.
  mutable bool southReached = false;

  // A place he can be at: on a floor, or in water.
  bool Place(int n) const {
    if (n >= Exit()) return false;
    const ReachCell cell = CellOf(n);
    if (cell.swimming) return g_.Water(cell.column, cell.row);
    return g_.Floor(cell.column, cell.row) && Free(cell.column, cell.row - 1);
  }

  // A move from n down to m that lands his body in a climb-back area.
  bool ClimbsBack(int n, int m) const {
    if (!Place(n) || m >= Exit()) return false;
    const ReachCell from = CellOf(n), to = CellOf(m);
    if (Feet(to) <= Feet(from)) return false;
    const int x = to.column * kTile + kTile / 2;
    const int y = (to.swimming ? to.row : to.row - 1) * kTile + kTile / 2;
    return std::any_of(p_.climbBack.begin(), p_.climbBack.end(),
                       [&](const OneWayArea& a) { return a.Holds(x, y); });
  }

  // Every move from node n.
  std::vector<int> Moves(int n) const {
    std::vector<int> out;
    if (n >= Exit()) return out;
    const ReachCell cell = CellOf(n);
    const int c = cell.column, r = cell.row;
    if ((c <= 1 && p_.westOpen) || (c >= w_ - 2 && p_.eastOpen)) out.push_back(Exit());
    if (cell.swimming) {
      SwimMoves(c, r, &out);
    } else {
      StandMoves(c, r, &out);
    }
    return out;
  }

 private:
  static int Feet(const ReachCell& cell) { return (cell.swimming ? cell.row + 1 : cell.row) * kTile; }
  bool Free(int c, int r) const { return !g_.Solid(c, r); }
  bool Column(int c) const { return c >= 1 && c <= w_ - 2; }

  // Standing on the last row puts his centre past the bottom line.
  int StandOrSink(int c, int r) const {
    if (r >= h_ - 1) return South(c);
    return Stand(c, r);
  }

  // Walking out sideways at floor height r into column n.
  void WalkOut(int r, int n, std::vector<int>* out) const {
    if (!Column(n) || !Free(n, r - 1) || !Free(n, r - 2)) return;
    if (g_.Standable(n, r)) {
      out->push_back(StandOrSink(n, r));
    } else if (g_.Water(n, r)) {
      out->push_back(Swim(n, r));
    } else if (!g_.Floor(n, r)) {
      out->push_back(LandNode(n, r));
    }
  }

  int BlockStack(int c, int r) const {
    int n = 0;
    while (g_.Block(c, r - 1 - n)) ++n;
    return n;
  }

  void StandMoves(int c, int r, std::vector<int>* out) const {
    for (int d : {-1, 1}) {
      const int n = c + d;
      WalkOut(r, n, out);
      if (!Column(n)) continue;
      // Steps up: room to rise in his own column, and room to stand on top. A stone block
      // can be climbed from its side, however high the stack.
      const int highest = kHighestStep + BlockStack(n, r + 1);
      for (int k = 1; k <= highest && r - k >= 0; ++k) {
        if (!Free(c, r - k - 2)) break;
        if (g_.Standable(n, r - k)) out->push_back(Stand(n, r - k));
      }
      // Jumps over gaps to a floor or a water surface at most two rows up.
      for (int dist = 2; dist <= kFarthestJump; ++dist) {
        const int t = c + d * dist;
        if (!Column(t)) break;
        // Every floor of the far column he can reach: a ledge, or the ground under it.
        for (int lr = std::max(0, r - kHighestStep); lr < h_; ++lr) {
          const bool floor = g_.Standable(t, lr);
          const bool water = g_.Water(t, lr) && !g_.Water(t, lr - 1) && Free(t, lr - 1);
          if ((!floor && !water) || kTile * (dist - 1) > WidestGap(kTile * (lr - r), p_.boots)) continue;
          bool clear = true;
          const int high = std::min(r, lr);
          for (int x = c + d; x != t && clear; x += d) clear = Free(x, high - 1) && Free(x, high - 2);
          if (clear) out->push_back(floor ? StandOrSink(t, lr) : Swim(t, lr));
        }
      }
    }
    // Up through a platform overhead.
    for (int k = 1; k <= kHighestStep && r - k >= 0; ++k) {
      if (!Free(c, r - k)) break;
      if (g_.At(c, r - k) == THROUGH_TOP && g_.Standable(c, r - k)) out->push_back(Stand(c, r - k));
    }
  }

  void SwimMoves(int c, int r, std::vector<int>* out) const {
    const int dc[] = {-1, 1, 0, 0}, dr[] = {0, 0, -1, 1};
    for (int i = 0; i < 4; ++i) {
      const int n = c + dc[i], m = r + dr[i];
      if (!Column(n) || m < 0 || m >= h_) continue;
      if (g_.Water(n, m)) {
        out->push_back(m >= h_ - 2 ? South(n) : Swim(n, m));
      } else if (dr[i] == 0 && !g_.Solid(n, m) && !g_.Floor(n, m)) {
        out->push_back(LandNode(n, m));  // out sideways into open air
      }
    }
    // At the surface he climbs out onto a floor flush with it, or lower.
    if (!g_.Water(c, r - 1) && Free(c, r - 1)) {
      for (int d : {-1, 1}) WalkOut(r, c + d, out);
    }
  }

  const ReachProblem& p_;
  const LevelGrid& g_;
  int w_, h_;
};

}  // namespace

Landing FallDown(const LevelGrid& g, int c, int r) {
  for (int y = std::max(0, r); y < g.h; ++y) {
    if (g.Water(c, y)) return {Landing::Swim, y};
    if (g.Floor(c, y)) return {Landing::Stand, y};
  }
  return {Landing::Bottom, g.h};
}

ReachResult SearchReach(const ReachProblem& p) {
  Graph graph(p);
  const int nodes = graph.Nodes();
  std::vector<char> seen(nodes, 0);
  std::vector<std::vector<int>> back(nodes);
  // The climbs back up, found over the whole grid before the search.
  std::vector<std::vector<int>> climbs(p.climbBack.empty() ? 0 : nodes);
  for (int n = 0; n < static_cast<int>(climbs.size()); ++n) {
    for (int m : graph.Moves(n)) {
      if (graph.ClimbsBack(n, m)) climbs[m].push_back(n);
    }
  }
  graph.southReached = false;
  std::deque<int> todo;
  auto visit = [&](int n) {
    if (!seen[n]) {
      seen[n] = 1;
      todo.push_back(n);
    }
  };
  const LevelGrid& g = *p.grid;
  for (const ReachCell& s : p.starts) {
    if (s.column < 0 || s.column >= g.w) continue;
    visit(s.swimming ? graph.Swim(s.column, s.row) : graph.LandNode(s.column, s.row));
  }
  while (!todo.empty()) {
    const int n = todo.front();
    todo.pop_front();
    std::vector<int> moves = graph.Moves(n);
    if (!climbs.empty()) moves.insert(moves.end(), climbs[n].begin(), climbs[n].end());
    for (int m : moves) {
      back[m].push_back(n);
      visit(m);
    }
  }
  // Backwards from every goal: the places from which he can go on.
  std::vector<char> onward(nodes, 0);
  for (int n = 0; n < nodes; ++n) {
    if (seen[n] && graph.IsGoal(n)) {
      onward[n] = 1;
      todo.push_back(n);
    }
  }
  ReachResult result;
  result.goalReached = !todo.empty();
  while (!todo.empty()) {
    const int n = todo.front();
    todo.pop_front();
    for (int m : back[n]) {
      if (!onward[m]) {
        onward[m] = 1;
        todo.push_back(m);
      }
    }
  }
  result.southReached = graph.southReached;
  for (int n = 0; n < nodes; ++n) {
    if (!seen[n] || n == graph.Exit()) continue;
    const ReachCell at = n < graph.Exit() ? graph.CellOf(n) : ReachCell{};
    if (n < graph.Exit() && at.column <= 1 && p.westOpen) result.westReached = true;
    if (n < graph.Exit() && at.column >= g.w - 2 && p.eastOpen) result.eastReached = true;
    if (graph.IsSink(n)) {
      result.fallsOut.push_back(n - graph.Exit() - 1);
      continue;
    }
    result.reached.push_back(graph.CellOf(n));
    if (!onward[n]) result.pockets.push_back(graph.CellOf(n));
  }
  return result;
}

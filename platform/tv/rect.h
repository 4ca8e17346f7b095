// Points and rectangles in cells. A rectangle covers a.x <= x < b.x and
// a.y <= y < b.y.
#pragma once

#include <algorithm>

// Cell arithmetic on plain values: the rectangle's changing methods work in place and return the
// object, so calls chain, and none reorders corners that have crossed.
struct TPoint {
  int x = 0;
  int y = 0;

  TPoint& operator+=(const TPoint& o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  TPoint& operator-=(const TPoint& o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  // The left operand is a copy, so += alters neither argument.
  friend TPoint operator+(TPoint l, const TPoint& r) { return l += r; }
  friend TPoint operator-(TPoint l, const TPoint& r) { return l -= r; }
  bool operator==(const TPoint&) const = default;
};

struct TRect {
  TPoint a, b;

  TRect() = default;
  TRect(int ax, int ay, int bx, int by) : a{ax, ay}, b{bx, by} {}
  TRect(TPoint p1, TPoint p2) : a(p1), b(p2) {}

  TRect& Move(int dx, int dy) {
    a.x += dx;
    a.y += dy;
    b.x += dx;
    b.y += dy;
    return *this;
  }
  // Both sides move, so width changes by 2 * dx; width 3 with dx -2 becomes -1, an empty
  // rectangle.
  TRect& Grow(int dx, int dy) {
    a.x -= dx;
    a.y -= dy;
    b.x += dx;
    b.y += dy;
    return *this;
  }
  // Disjoint operands leave crossed corners: x 0..3 with 5..8 gives a.x 5 and b.x 3, which IsEmpty
  // catches through >=.
  TRect& Intersect(const TRect& r) {
    a.x = std::max(a.x, r.a.x);
    a.y = std::max(a.y, r.a.y);
    b.x = std::min(b.x, r.b.x);
    b.y = std::min(b.y, r.b.y);
    return *this;
  }
  // An empty operand isn't skipped; its corners still count.
  TRect& Union(const TRect& r) {
    a.x = std::min(a.x, r.a.x);
    a.y = std::min(a.y, r.a.y);
    b.x = std::max(b.x, r.b.x);
    b.y = std::max(b.y, r.b.y);
    return *this;
  }
  bool Contains(const TPoint& p) const {
    return p.x >= a.x && p.x < b.x && p.y >= a.y && p.y < b.y;
  }
  bool IsEmpty() const { return a.x >= b.x || a.y >= b.y; }
  bool operator==(const TRect&) const = default;
};

#include "library/frame_changes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace qor {
namespace {

// Picture pixels added on every side of a drawing's span. One covers an edge
// that a renderer rounds outward; two also covers a picture shown below its
// own size, where a pixel of the window spans more than one of the picture.
constexpr double kMargin = 2.0;

// The largest span a picture can have; a drawing reaching past it is cut to
// it, so that far-off coordinates do not overflow.
constexpr double kFarthest = 1 << 24;

std::int32_t Outward(double value, bool up) {
  const double rounded = up ? std::ceil(value) : std::floor(value);
  return static_cast<std::int32_t>(std::clamp(rounded, -kFarthest, kFarthest));
}

}  // namespace

PictureSpan Union(PictureSpan a, PictureSpan b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return PictureSpan{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                     std::max(a.bottom, b.bottom)};
}

PictureSpan Intersection(PictureSpan a, PictureSpan b) {
  const PictureSpan both{std::max(a.left, b.left), std::max(a.top, b.top),
                         std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  return both.Empty() ? PictureSpan{} : both;
}

PictureSpan SpanOfDrawing(double x, double y, double w, double h, double units, double angle,
                          double centre_x, double centre_y) {
  double left = x;
  double top = y;
  double right = x + w;
  double bottom = y + h;
  if (std::fmod(angle, 360.0) != 0.0) {
    // Turned, it stays inside the circle through its farthest corner.
    const double about_x = x + centre_x;
    const double about_y = y + centre_y;
    const double reach_x = std::max(std::abs(centre_x), std::abs(w - centre_x));
    const double reach_y = std::max(std::abs(centre_y), std::abs(h - centre_y));
    const double radius = std::hypot(reach_x, reach_y);
    left = about_x - radius;
    top = about_y - radius;
    right = about_x + radius;
    bottom = about_y + radius;
  }
  // Not a number anywhere (a broken scale or angle): all of the picture.
  if (!(left <= right) || !(top <= bottom) || !(units >= 0.0)) {
    return PictureSpan{Outward(-kFarthest, false), Outward(-kFarthest, false),
                       Outward(kFarthest, true), Outward(kFarthest, true)};
  }
  return PictureSpan{Outward(left * units - kMargin, false), Outward(top * units - kMargin, false),
                     Outward(right * units + kMargin, true),
                     Outward(bottom * units + kMargin, true)};
}

ItemKey& ItemKey::Add(std::string_view text) {
  // The length first, so that two texts never run together into one.
  Add(static_cast<std::int64_t>(text.size()));
  bytes.append(text);
  return *this;
}

ItemKey& ItemKey::Add(std::int64_t value) {
  char raw[sizeof value];
  std::memcpy(raw, &value, sizeof value);
  bytes.append(raw, sizeof raw);
  return *this;
}

ItemKey& ItemKey::Add(double value) {
  char raw[sizeof value];
  std::memcpy(raw, &value, sizeof value);
  bytes.append(raw, sizeof raw);
  return *this;
}

PictureSpan ChangedSpan(const std::vector<DrawnItem>& before, const std::vector<DrawnItem>& now) {
  std::size_t first = 0;
  while (first < before.size() && first < now.size() && before[first].key == now[first].key) {
    ++first;
  }
  std::size_t before_end = before.size();
  std::size_t now_end = now.size();
  while (before_end > first && now_end > first &&
         before[before_end - 1].key == now[now_end - 1].key) {
    --before_end;
    --now_end;
  }
  PictureSpan changed;
  if (before_end - first == now_end - first) {
    // Drawing for drawing in step: only those that differ changed anything.
    for (std::size_t i = first; i < now_end; ++i) {
      if (before[i].key != now[i].key) {
        changed = Union(changed, Union(before[i].bounds, now[i].bounds));
      }
    }
    return changed;
  }
  // Drawings came or went: everything between the first and last difference.
  for (std::size_t i = first; i < before_end; ++i) changed = Union(changed, before[i].bounds);
  for (std::size_t i = first; i < now_end; ++i) changed = Union(changed, now[i].bounds);
  return changed;
}

PictureSpan GrownOverResampled(PictureSpan area, const std::vector<DrawnItem>& now) {
  bool grown = !area.Empty();
  while (grown) {
    grown = false;
    for (const DrawnItem& item : now) {
      if (!item.resampled || Intersection(area, item.bounds).Empty()) continue;
      const PictureSpan with = Union(area, item.bounds);
      if (with.left != area.left || with.top != area.top || with.right != area.right ||
          with.bottom != area.bottom) {
        area = with;
        grown = true;
      }
    }
  }
  return area;
}

}  // namespace qor

#include "host/model/style_changes.h"

#include <algorithm>
#include <cstring>

namespace corvane::host {

namespace {

bool SameBytes(const Colour& a, const Colour& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool SameBytes(Real a, Real b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

uint16_t StyleChanges(const PathStyle& before, const PathStyle& after) {
  unsigned changes = 0;
  auto note = [&](bool differs, StyleChange change) {
    if (differs) changes |= change;
  };
  note(before.fillPaint != after.fillPaint, kChangedFillPaint);
  note(!SameBytes(before.fill, after.fill), kChangedFillColour);
  note((before.fillOverprint != 0) != (after.fillOverprint != 0), kChangedFillOverprint);
  note((before.evenOdd != 0) != (after.evenOdd != 0), kChangedFillRule);
  note(before.strokePaint != after.strokePaint, kChangedStrokePaint);
  note(!SameBytes(before.stroke, after.stroke), kChangedStrokeColour);
  note((before.strokeOverprint != 0) != (after.strokeOverprint != 0), kChangedStrokeOverprint);
  note(!SameBytes(before.strokeWidth, after.strokeWidth), kChangedStrokeWidth);
  note(before.cap != after.cap, kChangedCap);
  note(before.join != after.join, kChangedJoin);
  note(!SameBytes(before.miterLimit, after.miterLimit), kChangedMiterLimit);
  bool dashes = before.dashCount != after.dashCount;
  for (int i = 0; i < std::min(after.dashCount, 6) && !dashes; ++i) dashes = !SameBytes(before.dashes[i], after.dashes[i]);
  note(dashes, kChangedDashes);
  note(!SameBytes(before.dashOffset, after.dashOffset), kChangedDashOffset);
  return static_cast<uint16_t>(changes);
}

}  // namespace corvane::host

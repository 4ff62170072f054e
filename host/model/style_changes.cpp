/*
 * Finds which style properties differ, either between two decoded PathStyle values or directly
 * between two style codes. StyleChanges compares field by field. StyleChangesOfCodes asks
 * DifferingWords for one bit per differing 4-byte word of the style, then maps those bits back to
 * properties through tables built at compile time from the field offsets. Flag words and dash
 * words get a second look, since a differing word alone does not decide their change.
 */
#include "host/model/style_changes.h"

#include "host/model/style_code.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace corvane::host {

namespace {

// Compared by bytes, as the header says: values stored with different bytes count as changed even
// where == would call them equal.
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
  // The counts are equal here, so only the dashes in use are compared, at most six: with count 2,
  // a difference in dashes[3] is no change.
  for (int i = 0; i < std::min(after.dashCount, 6) && !dashes; ++i) dashes = !SameBytes(before.dashes[i], after.dashes[i]);
  note(dashes, kChangedDashes);
  note(!SameBytes(before.dashOffset, after.dashOffset), kChangedDashOffset);
  return static_cast<uint16_t>(changes);
}

namespace {

constexpr size_t WordAt(size_t offset) { return offset / 4; }

// For each word of PathStyle, the change that a change of its bytes is, for
// the properties compared by their bytes (0 for the others).
struct WordChanges {
  uint16_t of[kStyleWords] = {};
  constexpr void mark(size_t offset, size_t size, StyleChange change) {
    // Covers every word the field touches: offset 4 and size 4 give word 1 alone, while offset 6
    // and size 4 give words 1 and 2. A word shared by two fields takes the later mark.
    for (size_t word = WordAt(offset); word < WordAt(offset + size + 3); ++word) of[word] = change;
  }
};
#define CORVANE_MARK(table, field, change) table.mark(offsetof(PathStyle, field), sizeof(PathStyle::field), change)
constexpr WordChanges kWordChanges = [] {
  WordChanges table;
  CORVANE_MARK(table, fillPaint, kChangedFillPaint);
  CORVANE_MARK(table, fill, kChangedFillColour);
  CORVANE_MARK(table, strokePaint, kChangedStrokePaint);
  CORVANE_MARK(table, stroke, kChangedStrokeColour);
  CORVANE_MARK(table, strokeWidth, kChangedStrokeWidth);
  CORVANE_MARK(table, cap, kChangedCap);
  CORVANE_MARK(table, join, kChangedJoin);
  CORVANE_MARK(table, miterLimit, kChangedMiterLimit);
  CORVANE_MARK(table, dashOffset, kChangedDashOffset);
  return table;
}();
#undef CORVANE_MARK

// The flags, which change only between zero and not zero, and the dashes,
// which change with their count or a dash in use: looked at only when one
// of their words differs.
struct FlagChange {
  size_t word;
  StyleChange change;
};
constexpr FlagChange kFlagChanges[] = {
    {WordAt(offsetof(PathStyle, fillOverprint)), kChangedFillOverprint},
    {WordAt(offsetof(PathStyle, strokeOverprint)), kChangedStrokeOverprint},
    {WordAt(offsetof(PathStyle, evenOdd)), kChangedFillRule},
};
constexpr size_t kDashCountWord = WordAt(offsetof(PathStyle, dashCount));
constexpr size_t kFirstDashWord = WordAt(offsetof(PathStyle, dashes));
// Seven words: the count and the six dashes after it, as the assertion below checks.
constexpr uint64_t kDashWords = uint64_t{0x7F} << kDashCountWord;
static_assert(kFirstDashWord == kDashCountWord + 1 && sizeof(PathStyle::dashes) == 6 * 4, "the dashes follow their count");
constexpr uint64_t kFlagWords = [] {
  uint64_t words = 0;
  for (const FlagChange& flag : kFlagChanges) words |= uint64_t{1} << flag.word;
  return words;
}();

}  // namespace

uint16_t StyleChangesOfCodes(const uint8_t* before, const uint8_t* after) {
  const uint64_t differing = DifferingWords(before, after);
  unsigned changes = 0;
  // Each pass takes the lowest differing word and clears it; words whose entry is 0 add nothing.
  for (uint64_t words = differing & ~(kFlagWords | kDashWords); words != 0; words &= words - 1)
    changes |= kWordChanges.of[__builtin_ctzll(words)];
  if (differing & kFlagWords)
    for (const FlagChange& flag : kFlagChanges)
      if ((differing >> flag.word & 1) && (WordOf(before, flag.word) != 0) != (WordOf(after, flag.word) != 0))
        changes |= flag.change;
  if (differing & kDashWords) {
    int32_t count;
    const uint32_t word = WordOf(after, kDashCountWord);
    std::memcpy(&count, &word, sizeof count);
    // Only the dashes in use by `after` count, as in StyleChanges: count 2 gives inUse 0b11, the
    // two words after the count word. clamp treats a negative count as none and a larger one as
    // six.
    const uint64_t inUse = (uint64_t{1} << std::clamp(count, 0, 6)) - 1;
    if ((differing >> kDashCountWord & 1) || (differing >> kFirstDashWord & inUse)) changes |= kChangedDashes;
  }
  return static_cast<uint16_t>(changes);
}

}  // namespace corvane::host

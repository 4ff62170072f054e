#include "plugins/replicor/replicor_run.h"

#include "framework/copyseries.h"
#include "framework/fillstroke.h"
#include "plugins/replicor/replicor.h"

namespace {

// Every transform of the generator: line scale 1.0, all four parts.
constexpr Real kLineScale = 1.0f;
constexpr int32_t kTransformAll = 15;

// What a run prepares once.
struct Prepared {
  const ReplicorParameters* block;
  FillStrokeRun fillStroke;
  Real vRot, hRot;            // radians
  Real vVarStep, hVarStep;    // radians
  Real randomAddition;        // radians
  Real pi;
  Real kvx, kvy, khx, khy;    // per-copy and per-column scale steps
  SkipCreatePattern columns;  // the horizontal pattern
  SkipCreatePattern rows;     // the vertical pattern
  MultiPassSettings passes;
  RealPoint pathNumberCentre; // rotateAround 1 only
  RealPoint selectionCentre;
  int32_t preview;
};

// The state of one pass of one original.
struct PassState {
  Real xOffset, yOffset;        // accumulated hInterval and hSlant
  Real headScaleX, headScaleY;  // accumulated khx, khy
  Real hVarAngle, vVarAngle;
  SkipCreateState columns;
  LayerDistribution layers;
};

RealPoint CentreOf(const RealRect& b) {
  return RealPoint{b.left + (b.right - b.left) / 2, b.bottom + (b.top - b.bottom) / 2};
}

HostError MeasureCentre(ArtRef art, RealPoint* centre) {
  RealRect b;
  HostError error = sArt->GetArtBounds(art, &b);
  if (error != kNoError) return error;
  *centre = CentreOf(b);
  return kNoError;
}

HostError IsCompound(ArtRef art, bool* compound) {
  int16_t type = 0;
  HostError error = sArt->GetArtType(art, &type);
  *compound = type == kCompoundPathArt;
  return error;
}

// Calls work(member) for each member of a compound path, or work(art).
template <typename Work>
HostError EachPiece(ArtRef art, bool compound, Work work) {
  if (!compound) return work(art);
  ArtRef member = nullptr;
  HostError error = sArt->GetFirstChild(art, &member);
  while (error == kNoError && member != nullptr) {
    error = work(member);
    if (error != kNoError) return error;
    error = sArt->GetNextSibling(member, &member);
  }
  return error;
}

// A compound path is transformed member by member.
HostError ApplyMatrix(ArtRef art, bool compound, const RealMatrix& m) {
  return EachPiece(art, compound, [&](ArtRef piece) {
    return sTransform->TransformArt(piece, &m, kLineScale, kTransformAll);
  });
}

HostError TurnAbout(ArtRef art, Real angle, RealPoint pivot) {
  RealMatrix m;
  sMath->MatrixSetTranslate(&m, -pivot.h, -pivot.v);
  sMath->MatrixConcatRotate(&m, angle);
  sMath->MatrixConcatTranslate(&m, pivot.h, pivot.v);
  return sTransform->TransformArt(art, &m, kLineScale, kTransformAll);
}

// Moves the copy so that its centre c lands on (x, y).
HostError MoveCentre(ArtRef art, bool compound, RealPoint c, Real x, Real y) {
  RealMatrix m;
  sMath->MatrixSetTranslate(&m, -c.h, -c.v);
  sMath->MatrixConcatTranslate(&m, x, y);
  return ApplyMatrix(art, compound, m);
}

// Scales the copy by (sx, sy), each times one random draw with "Random
// Scaling", about the moved selection centre g or the copy's own centre.
HostError Scale(const Prepared& p, ArtRef art, bool compound, RealPoint g, Real sx, Real sy) {
  RealPoint q;
  HostError error = MeasureCentre(art, &q);
  if (error != kNoError) return error;
  if (p.block->scaleAroundGroupCentre) q = g;
  const Real s = p.block->randomScaling ? sRandom->RandomUnit() : 1.0f;
  RealMatrix m;
  sMath->MatrixSetTranslate(&m, -q.h, -q.v);
  sMath->MatrixConcatScale(&m, sx * s, sy * s);
  sMath->MatrixConcatTranslate(&m, q.h, q.v);
  return ApplyMatrix(art, compound, m);
}

// Turns the copy by angle plus a random addition about the chosen centre.
// Where every piece turns about a point of its own (its own centre, or the
// group centre), every member of a compound path takes its own addition;
// about the path-number centre or the entered point the whole copy takes
// one. " Ignore Rotate settings" neither turns nor draws.
HostError Turn(const Prepared& p, ArtRef art, bool compound, RealPoint g, Real angle) {
  const ReplicorParameters* b = p.block;
  switch (PivotOfEntry(kReplicorCentreList, b->rotateAround)) {
    case kPivotOwnCentre:
      return EachPiece(art, compound, [&](ArtRef piece) {
        const Real a = angle + RandomAdditionDraw(p.randomAddition);
        RealPoint c;
        HostError error = MeasureCentre(piece, &c);
        if (error != kNoError) return error;
        return TurnAbout(piece, a, c);
      });
    case kPivotGroupCentre:
      return EachPiece(art, compound, [&](ArtRef piece) {
        return TurnAbout(piece, angle + RandomAdditionDraw(p.randomAddition), g);
      });
    case kPivotPathNumber:
    case kPivotEntered: {
      const Real a = angle + RandomAdditionDraw(p.randomAddition);
      const RealPoint pivot = b->rotateAround == 1 ? p.pathNumberCentre
                                                   : RealPoint{b->centreX, b->centreY};
      RealMatrix m;
      sMath->MatrixSetTranslate(&m, -pivot.h, -pivot.v);
      sMath->MatrixConcatRotate(&m, a);
      sMath->MatrixConcatTranslate(&m, pivot.h, pivot.v);
      return ApplyMatrix(art, compound, m);
    }
    default:
      return kNoError;
  }
}

// The fill/stroke engine on every path of the copy; its result is not
// examined, a style that cannot be written leaves the copy as it is.
void Colour(const Prepared& p, ArtRef art, bool compound, int32_t index, int32_t count,
            Real fillFactor) {
  EachPiece(art, compound, [&](ArtRef piece) {
    ApplyFillStroke(piece, p.fillStroke, index, count, fillFactor);
    return kNoError;
  });
}

// The vertical variant of copy k of a column: the running index starts at
// k + 1 for the defined and random variants and at k for the others.
Real VerticalVariant(int32_t mode, Real v, int32_t k) {
  switch (mode) {
    case kVariantDefined:
    case kVariantRandom: return VariantOffset(mode, v, k + 1);
    default: return VariantOffset(mode, v, k);
  }
}

// Copy k of the stack above head h; its art is made only when the pattern
// keeps it, but everything that grows along the column grows for every k.
HostError VerticalSeries(const Prepared& p, PassState* pass, ArtRef head, bool compound,
                         RealPoint g) {
  const ReplicorParameters* b = p.block;
  Real vOffset = 0, vSlantOffset = 0;
  Real rowScaleX = 1, rowScaleY = 1;
  pass->vVarAngle = 0;
  SkipCreateState rows = SkipCreateBegin(p.rows, 1, kClampedCounters);
  for (int32_t k = 0; k < b->vCopies - 1; ++k) {
    pass->vVarAngle = RotationVariantUpdate(b->vRotationMode, p.vVarStep, pass->vVarAngle, k);
    rowScaleX *= p.kvx;
    vOffset += b->vInterval;
    rowScaleY *= p.kvy;
    vSlantOffset += b->vSlant;
    if (!SkipCreateNext(p.rows, &rows)) continue;
    HostError error = LayerDistributionBeforeItem(&pass->layers, kReplicorLayerTitle);
    if (error != kNoError) return error;
    ArtRef copy = nullptr;
    error = sArt->DuplicateArt(head, kPlaceAboveAll, head, &copy);
    if (error != kNoError) return error;
    RealPoint c;
    error = MeasureCentre(copy, &c);
    if (error != kNoError) return error;
    const Real y = c.v + vOffset + VerticalVariant(b->vIntervalMode, b->vVariant, k);
    error = MoveCentre(copy, compound, c, c.h + vSlantOffset, y);
    if (error != kNoError) return error;
    const RealPoint gk = {g.h + vSlantOffset, g.v + vOffset};
    error = Scale(p, copy, compound, gk, rowScaleX, rowScaleY);
    if (error != kNoError) return error;
    // The head's angle is in the copy already.
    error = Turn(p, copy, compound, gk, pass->vVarAngle);
    if (error != kNoError) return error;
    Colour(p, copy, compound, k, b->vCopies - 1, 1.0f);
    if (p.preview) sArt->SetArtAttributes(copy, kArtSelected, 0);
    SkipCreateMade(p.rows, &rows);
  }
  return kNoError;
}

// Column j of a pass: its head and the stack above it.
HostError Column(const Prepared& p, PassState* pass, const MultiPassState& passes,
                 Real flipAngle, ArtRef original, int32_t j) {
  const ReplicorParameters* b = p.block;
  pass->headScaleX *= p.khx;
  pass->headScaleY *= p.khy;
  if (!SkipCreateNext(p.columns, &pass->columns)) return kNoError;
  HostError error = LayerDistributionBeforeItem(&pass->layers, kReplicorLayerTitle);
  if (error != kNoError) return error;
  ArtRef head = nullptr;
  error = sArt->DuplicateArt(original, kPlaceAboveAll, original, &head);
  if (error != kNoError) return error;
  bool compound = false;
  error = IsCompound(head, &compound);
  if (error != kNoError) return error;
  RealPoint c;
  error = MeasureCentre(head, &c);
  if (error != kNoError) return error;
  const RealPoint shift = MultiPassShift(passes);
  const Real x = c.h + pass->xOffset + shift.h + VariantOffset(b->hIntervalMode, b->hVariant, j);
  const Real y = c.v + pass->yOffset + shift.v;
  error = MoveCentre(head, compound, c, x, y);
  if (error != kNoError) return error;
  // The selection centre moved with the column and the pass, not the variant.
  const RealPoint g = {p.selectionCentre.h + pass->xOffset + shift.h,
                       p.selectionCentre.v + pass->yOffset + shift.v};
  error = Scale(p, head, compound, g, pass->headScaleX, pass->headScaleY);
  if (error != kNoError) return error;
  const Real angle = flipAngle + p.hRot + p.vRot + pass->vVarAngle + pass->hVarAngle;
  error = Turn(p, head, compound, g, angle);
  if (error != kNoError) return error;
  Colour(p, head, compound, j, b->hCopies, passes.fillFactor);
  if (p.preview) sArt->SetArtAttributes(head, kArtSelected, 0);
  SkipCreateMade(p.columns, &pass->columns);
  return VerticalSeries(p, pass, head, compound, g);
}

// The start value of the running vertical variant in each pass: the
// accumulating and alternating modes start from their step, the random
// ones from a draw; the column series then resets it for every made column.
Real PassStartVariant(const Prepared& p) {
  switch (p.block->vRotationMode) {
    case kRotationBasicAdd:
    case kRotationAccumulate: return p.vVarStep;
    case kRotationAccumulatedRandom:
    case kRotationRandom: return sRandom->RandomUnit() * p.vVarStep;
    default: return 0.0f;
  }
}

// All passes of one original. flipAngle belongs to the run: it is not reset
// per pass or per original, so after an odd number of flipping columns the
// next pass (or original) begins turned by a half turn.
HostError Grid(const Prepared& p, ArtRef original, Real* flipAngle) {
  const ReplicorParameters* b = p.block;
  MultiPassState passes = MultiPassBegin();
  for (int32_t pass = 0; pass < p.passes.passCount; ++pass) {
    PassState s = {};
    s.headScaleX = s.headScaleY = 1.0f;
    s.vVarAngle = PassStartVariant(p);
    s.columns = SkipCreateBegin(p.columns, 0, kClampedCounters);
    s.layers = LayerDistributionBegin(b->copiesPerLayer, kFirstLayerAfterGroup);
    RealRect bounds;
    HostError error = sArt->GetArtBounds(original, &bounds);
    if (error != kNoError) return error;
    for (int32_t j = 0; j < b->hCopies; ++j) {
      error = Column(p, &s, passes, *flipAngle, original, j);
      if (error != kNoError) return error;
      if (b->flip180) *flipAngle = *flipAngle == 0.0f ? p.pi : 0.0f;
      s.xOffset += b->hInterval;
      s.yOffset += b->hSlant;
      s.hVarAngle = RotationVariantUpdate(b->hRotationMode, p.hVarStep, s.hVarAngle, j);
    }
    MultiPassNext(p.passes, &passes);
  }
  return kNoError;
}

}  // namespace

HostError ReplicorGenerator(void* raw, const ArtSelection& selection) {
  const ReplicorParameters* b = static_cast<const ReplicorParameters*>(raw);
  Prepared p = {};
  p.block = b;
  p.preview = b->finalRun == 0;
  p.columns = SkipCreatePattern{b->hSkip, b->hCreate};
  p.rows = SkipCreatePattern{b->vSkip, b->vCreate};
  p.passes = MultiPassSettings{b->passCount, b->passRadius, b->passAngle, b->passFill};
  p.kvx = 1.0f - sMath->RealDivide(b->vChangeX, 100.0f);
  p.kvy = 1.0f - sMath->RealDivide(b->vChangeY, 100.0f);
  p.khx = 1.0f - sMath->RealDivide(b->hChangeX, 100.0f);
  p.khy = 1.0f - sMath->RealDivide(b->hChangeY, 100.0f);
  p.vRot = sMath->DegreesToRadians(b->vRotation);
  p.hRot = sMath->DegreesToRadians(b->hRotation);
  p.vVarStep = sMath->DegreesToRadians(b->vRotationVariant);
  p.hVarStep = sMath->DegreesToRadians(b->hRotationVariant);
  p.randomAddition = sMath->DegreesToRadians(b->randomAddition);
  p.pi = sMath->DegreesToRadians(180.0f);

  ArtRef* arts = selection.arts;
  const int32_t n = selection.count;
  HostError error = kNoError;
  if (b->rotateAround == 1) {
    error = MeasurePathNumberCentre(arts, n, b->pathNumber, &p.pathNumberCentre);
    if (error != kNoError) return error;
  }
  // The averaged fill targets read every entry, members of selected
  // compound paths included; after that the members go, so that each is
  // copied with its parent only.
  p.fillStroke = PrepareFillStroke(b->fillStroke, kAveragedLists, arts, n);
  error = MeasureSelectionCentre(arts, n, &p.selectionCentre);
  if (error != kNoError) return error;
  error = ClearCompoundMembers(arts, n);
  if (error != kNoError) return error;

  Real flipAngle = 0.0f;
  for (int32_t i = n - 1; i >= 0; --i) {
    ArtRef original = arts[i];
    if (original == nullptr) continue;
    error = Grid(p, original, &flipAngle);
    if (error != kNoError) return error;
    if (b->deleteOriginal) {
      error = sArt->DisposeArt(original);
      if (error != kNoError) return error;
    } else if (p.preview) {
      // Copies of a preview are left unselected and the original selected,
      // so that the next preview run finds the same selection.
      sArt->SetArtAttributes(original, kArtSelected, 1);
    }
  }
  return kNoError;
}

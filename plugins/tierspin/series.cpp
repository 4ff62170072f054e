/*
 * Runs one series for a whole selection. RunSeries reads the page size, prepares the fill/stroke
 * colours, works out any centres the filter asks for and calls its begin hook. It then hands a
 * Loop to PerObject or PerCopy, chosen by the layer option. Both loops duplicate each object and
 * pass the copy to FinishCopy, which reads its bounds, gets the filter's matrix, transforms and
 * colours every path and, on a preview, deselects the copy. LayerStep opens new layers from a
 * countdown shared by the loop. The filter's accumulators live in its opaque state, driven by
 * reset, advance and transform.
 */
#include "plugins/tierspin/series.h"

const char* const kLayerOptionEntries[3] = {" Layer Each Path", " All Paths/Layer", " No Layers"};

namespace {

Real Draw() { return sRandom->RandomUnit(); }

// Only values above 0.5 count as plus, so a draw of exactly 0.5 gives -1.
Real Sign(Real r) { return r > 0.5f ? 1.0f : -1.0f; }

// The state one run of the loops shares.
struct Loop {
  const SeriesSettings* settings;
  const SeriesFilter* filter;
  void* state;
  SeriesRun run;
  FillStrokeRun colours;
  int32_t countdown;  // copies still to go into the current layer
};

// A new current layer when the countdown has run out; copies land in the
// current layer.
HostError LayerStep(Loop* loop) {
  // Worked for copiesPerLayer 3, starting from countdown 2: copies 0 and 1 count down to 1 and 0
  // and stay in the layer current before the run. Copy 2 opens a new layer and resets to 2, so
  // copies 2 to 4 share it and copy 5 opens the next. With 1 the countdown is always 0 and every
  // copy gets a layer of its own.
  if (loop->countdown == 0) {
    HostError error = NewTitledLayer(loop->filter->layerTitle, 1);
    if (error != kNoError) return error;
    loop->countdown = loop->settings->copiesPerLayer - 1;
    return kNoError;
  }
  loop->countdown = loop->countdown - 1;
  return kNoError;
}

// Before copy 0 of an object: its bounds, for the filters that keep them.
HostError FirstCopy(Loop* loop, ArtRef object) {
  RealRect bounds;
  HostError error = sArt->GetArtBounds(object, &bounds);
  if (error != kNoError) return error;
  if (loop->filter->firstCopy != nullptr) loop->filter->firstCopy(loop->state, bounds);
  return kNoError;
}

// Reads the bounds of the copy just made, advances the accumulators when
// `advance` (the per-object loop advances them between the bounds and the
// matrix), transforms the copy (every member of a compound copy) and
// colours each path; a preview leaves the copy unselected.
HostError FinishCopy(Loop* loop, ArtRef copy, int32_t k, bool advance) {
  RealRect bounds;
  HostError error = sArt->GetArtBounds(copy, &bounds);
  if (error != kNoError) return error;
  // The advance comes after the bounds read and before transform, so the matrix of copy k already
  // sees the accumulators stepped for k.
  if (advance) loop->filter->advance(loop->state, loop->run, k);
  RealMatrix matrix;
  loop->filter->transform(loop->state, loop->run, k, bounds, &matrix);
  const int32_t n = loop->settings->copyCount;
  error = ForEachPath(copy, [&](ArtRef path) {
    HostError e = sTransform->TransformArt(path, &matrix, 1.0f, 15);
    if (e != kNoError) return e;
    return ApplyFillStroke(path, loop->colours, k, n);
  });
  if (error != kNoError) return error;
  // Only a preview clears the copy's selection; the loops select the original object again
  // afterwards.
  if (!loop->settings->finalRun) return sArt->SetArtAttributes(copy, kArtSelected, 0);
  return kNoError;
}

// " Layer Each Path" and " No Layers": each object's whole series in turn.
HostError PerObject(Loop* loop, const ArtSelection& selection) {
  const SeriesSettings& s = *loop->settings;
  // Each object gets fresh accumulators and a fresh countdown. So with " Layer Each Path" and
  // copiesPerLayer 1, its first copy opens a new layer.
  for (int32_t j = selection.count - 1; j >= 0; --j) {
    ArtRef object = selection.arts[j];
    if (object == nullptr) continue;
    loop->run.object = j;
    loop->filter->reset(loop->state);
    loop->countdown = s.copiesPerLayer - 1;
    ArtRef previous = object;
    for (int32_t k = 0; k < s.copyCount; ++k) {
      HostError error = kNoError;
      // With " No Layers" LayerStep is never called and every copy stays in the current layer.
      if (s.layerOption == kLayerEachPath) {
        error = LayerStep(loop);
        if (error != kNoError) return error;
      }
      // Copy 0 always comes from the object. Later copies come from it again under Use Original,
      // otherwise from the copy before, so the transforms build on one another.
      ArtRef source = (k == 0 || s.useOriginal) ? object : previous;
      // The object's own bounds are read before any duplicate of it exists.
      if (k == 0) {
        error = FirstCopy(loop, object);
        if (error != kNoError) return error;
      }
      ArtRef copy = nullptr;
      error = sArt->DuplicateArt(source, kPlaceAboveAll, source, &copy);
      if (error != kNoError) return error;
      previous = copy;
      error = FinishCopy(loop, copy, k, true);
      if (error != kNoError) return error;
    }
    if (!s.finalRun) {
      HostError error = sArt->SetArtAttributes(object, kArtSelected, kArtSelected);
      if (error != kNoError) return error;
    }
  }
  return kNoError;
}

// " All Paths/Layer": copy k of every object, then copy k + 1; every copy is
// made from its object, whatever "Use Original" says.
HostError PerCopy(Loop* loop, const ArtSelection& selection) {
  const SeriesSettings& s = *loop->settings;
  // Accumulators are reset once and advanced once per k, before the inner loop, so copy k of every
  // object uses the same values. FinishCopy therefore does not advance them here.
  loop->filter->reset(loop->state);
  loop->countdown = s.copiesPerLayer - 1;
  for (int32_t k = 0; k < s.copyCount; ++k) {
    HostError error = LayerStep(loop);
    if (error != kNoError) return error;
    loop->filter->advance(loop->state, loop->run, k);
    for (int32_t j = selection.count - 1; j >= 0; --j) {
      ArtRef object = selection.arts[j];
      if (object == nullptr) continue;
      // run.object is set before FirstCopy and FinishCopy so the filter sees which object each
      // copy belongs to.
      loop->run.object = j;
      if (k == 0) {
        error = FirstCopy(loop, object);
        if (error != kNoError) return error;
      }
      ArtRef copy = nullptr;
      error = sArt->DuplicateArt(object, kPlaceAboveAll, object, &copy);
      if (error != kNoError) return error;
      error = FinishCopy(loop, copy, k, false);
      if (error != kNoError) return error;
      // On a preview the object is selected again after each of its copies, not only after the
      // last.
      if (!s.finalRun) {
        error = sArt->SetArtAttributes(object, kArtSelected, kArtSelected);
        if (error != kNoError) return error;
      }
    }
  }
  return kNoError;
}

HostError WorkOutCentres(Loop* loop, const ArtSelection& selection) {
  const uint32_t needed = loop->filter->centresNeeded(loop->state);
  if (needed & kNeedsSelectionCentre) {
    RealRect all;
    HostError error = SelectionBounds(selection, &all);
    if (error != kNoError) return error;
    loop->run.selectionCentre = SeriesCentre(all);
  }
  if (needed & kNeedsFirstCentre) {
    // This is the first non-null entry in list order, from index 0, although the loops start at
    // the last. With no such entry firstCentre stays at the zeroed origin.
    for (int32_t i = 0; i < selection.count; ++i) {
      if (selection.arts[i] == nullptr) continue;
      RealRect first;
      HostError error = sArt->GetArtBounds(selection.arts[i], &first);
      if (error != kNoError) return error;
      loop->run.firstCentre = SeriesCentre(first);
      break;
    }
  }
  return kNoError;
}

}  // namespace

// rest counts down from n + 1 at copy 0 to 2 at copy n - 1. Worked for mode 3 with v 10: copies 0,
// 1 and 2 add 10/1, 10/2 and 10/3, giving 10, 15 and 18.33.
Real AdvanceContribution(int32_t mode, int32_t k, int32_t n, Real v, Real acc) {
  const Real k1 = static_cast<Real>(k + 1);
  const Real rest = static_cast<Real>(n - k + 1);
  switch (mode) {
    case 0: return 0.0f;
    case 1: return v;
    case 2: return acc + v;
    case 3: return acc + v / k1;
    case 4: return acc + v * k1;
    case 5: return acc + v / rest;
    case 6: return acc + v * rest;
    case 7: return (k % 2 == 0) ? acc + v : acc;
    case 8: return acc + Draw() * v;
    case 9: return acc + v * v;
    case 10: return Draw() * v;
    case 11: {
      // The sign takes its own statement, so it always uses the first of the two draws.
      const Real s = Sign(Draw());
      return Draw() * v * s;
    }
    // Once acc squared exceeds 25 v squared, acc drops back to 5v. Worked with v 10: 10, 20 and so
    // on up to 50, then 60 because 2500 is not above 2500, then 50, 60, 50 in turn.
    case 12: return (acc * acc > 25.0f * v * v) ? 5.0f * v : acc + v;
    case 13: return acc + Sign(Draw()) * v;
    case 14: return (k % 2 == 0) ? acc + 2.0f * v : acc + v;
    default: return acc;
  }
}

RealPoint SeriesCentre(const RealRect& b) {
  return RealPoint{b.left + (b.right - b.left) / 2.0f, b.bottom + (b.top - b.bottom) / 2.0f};
}

HostError RunSeries(const SeriesSettings& settings, const ArtSelection& selection,
                    const SeriesFilter& filter, void* state) {
  Loop loop = {};
  loop.settings = &settings;
  loop.filter = &filter;
  loop.state = state;
  loop.run.copyCount = settings.copyCount;
  DocumentBounds page;
  HostError error = sDocument->GetDocumentBounds(&page);
  if (error != kNoError) return error;
  loop.run.pageWidth = page.width;
  loop.run.pageHeight = page.height;
  loop.colours = PrepareFillStroke(settings.fillStroke, filter.fillVariant, selection.arts,
                                   selection.count);
  // Centres are known before begin runs, so begin can read them in loop.run.
  error = WorkOutCentres(&loop, selection);
  if (error != kNoError) return error;
  if (filter.begin != nullptr) filter.begin(state, loop.run);
  // Only " All Paths/Layer" takes the per-copy loop; the other two options share PerObject.
  if (settings.layerOption == kAllPathsPerLayer) return PerCopy(&loop, selection);
  return PerObject(&loop, selection);
}

// PluginMain: the one way in. Dispatch, start-up registration, shutdown and
// the unload/reload hand-over of the globals block.
#include "framework/plugin.h"

#include "framework/filter.h"
#include "framework/parameters.h"
#include "framework/resources.h"

#include <string.h>

// Null until StartupPlugin allocates the block; ReloadPlugin sets it from the message after an
// unload.
PluginGlobals* gGlobals = nullptr;

static HostError StartupPlugin(HostMessage* message) {
  void* block = nullptr;
  // The same pointer is handed to the host on unload and taken back on reload, so the block stays
  // in use across both.
  HostError error = sBlocks->AllocateBlock(sizeof(PluginGlobals), "globals", &block);
  if (error != kNoError) return error;
  if (block == nullptr) return kOutOfMemoryError;
  // Cleared here rather than trusted to the host: a stray filter count or
  // handle would be taken for a registration.
  memset(block, 0, sizeof(PluginGlobals));
  // gGlobals is set before RegisterFilters, which stores each filter reference in
  // gGlobals->filters.
  gGlobals = static_cast<PluginGlobals*>(block);
  gGlobals->basic = message->basic;
  return RegisterFilters(message);
}

static HostError ShutdownPlugin(HostMessage* message) {
  const BlocksSuiteV2* blocks = nullptr;
  HostError error = message->basic->ObtainSuite(
      kBlocksSuite, kBlocksSuiteVersion, reinterpret_cast<const void**>(&blocks));
  if (error == kNoError && blocks != nullptr) {
    // The block is freed only when the blocks suite can be obtained; message->globals is cleared
    // either way.
    if (gGlobals != nullptr) blocks->FreeBlock(gGlobals);
    gGlobals = nullptr;
    message->basic->ReturnSuite(kBlocksSuite, kBlocksSuiteVersion);
  }
  message->globals = nullptr;
  return error;
}

static HostError UnloadPlugin(HostMessage* message) {
  // Hands the globals pointer to the host so that ReloadPlugin can take it back; nothing is freed.
  message->globals = gGlobals;
  return kNoError;
}

static HostError ReloadPlugin(HostMessage* message) {
  gGlobals = static_cast<PluginGlobals*>(message->globals);
  // The nesting count restarts at zero after a reload.
  gSuiteNesting = 0;
  return kNoError;
}

static void MenuConditions(int32_t codes, int32_t conditions[6]) {
  static const int32_t kA[6] = {0, 0, 2, 0, 0, 0};
  static const int32_t kB[6] = {0, 0, 0, 0, 1, 0};
  // Both tables have six entries, so sizeof kA copies a whole table for either choice; any
  // menuCodes value other than kMenuCodesA gets kB.
  memcpy(conditions, codes == kMenuCodesA ? kA : kB, sizeof kA);
}

HostError RegisterFilters(HostMessage* message) {
  const PluginDefinition& def = kPluginDefinition;
  // Each pass reads a category and title pair. Index therefore runs 1, 3, ..., 19, giving at most
  // ten filters to match kMaxFilterSlots, or only index 1 for the newer generation's single
  // filter.
  const int32_t limit = def.generation == kNewerGeneration ? 2 : 20;
  int32_t n = 0;
  for (int32_t index = 1; index < limit; index += 2) {
    char category[65] = {0};
    char title[65] = {0};
    sADMBasic->GetIndexedString(message->pluginRef, kRegistrationListId, index, category, sizeof category);
    // An empty category ends the table early; filterCount is then the number of pairs found.
    if (category[0] == '\0') break;
    sADMBasic->GetIndexedString(message->pluginRef, kRegistrationListId, index + 1, title, sizeof title);
    // Both strings become length-prefixed in place before AddFilter sees them.
    ToLengthPrefixed(category);
    ToLengthPrefixed(title);

    FilterData data;
    if (def.form == kTableForm) {
      // In the table form, category and title point into the stack buffers, which stay valid
      // through the AddFilter call below.
      data.category = reinterpret_cast<const unsigned char*>(category);
      data.title = reinterpret_cast<const unsigned char*>(title);
    } else {
      data.category = reinterpret_cast<const unsigned char*>(def.fixedCategory);
      data.title = reinterpret_cast<const unsigned char*>(def.fixedTitle);
    }
    // filterCount is written only after the loop, so an error in any pass leaves it at the zero
    // StartupPlugin cleared.
    HostError error = sFilter->AddFilter(message->pluginRef, def.filterName, &data, 0,
                                         &gGlobals->filters[n]);
    if (error != kNoError) return error;
    MenuItemRef item = nullptr;
    error = sFilter->GetFilterMenuItem(gGlobals->filters[n], &item);
    if (error != kNoError) return error;
    int32_t c[6];
    MenuConditions(def.menuCodes, c);
    error = sMenu->SetMenuItemAutoUpdate(item, 1, c[0], c[1], c[2], c[3], c[4], c[5]);
    if (error != kNoError) return error;
    if (def.callsMenuItemExtra) sMenu->MenuItemExtra(item);
    ++n;
  }
  gGlobals->filterCount = n;
  return kNoError;
}

static HostError DispatchFilter(const BasicSuite* basic, const char* selector,
                                HostMessage* message) {
  if (basic->SameText(selector, kSelectorGetParameters)) {
    // Only the first registered filter's Get Parameters is handled; any other filter, or a call
    // arriving with no globals, returns success with nothing done.
    if (gGlobals == nullptr || message->filter != gGlobals->filters[0]) return kNoError;
    if (kPluginDefinition.filter != nullptr) return FilterGetParameters(message);
    return kPluginDefinition.getParameters(message);
  }
  if (basic->SameText(selector, kSelectorGo)) {
    // A Go sent alone before any Get Parameters has no block to work from,
    // and a kept block smaller than the record (stored by another build, or
    // damaged on the way) must not be read past its end. A kept block with
    // values the dialog could never have stored (not a number, beyond a
    // range) counts as none: run as it is, it would silently do something
    // no one chose.
    const FilterSpec* filter = kPluginDefinition.filter;
    if (!KeptBlockUsable(message->parameters, filter ? filter->dialog : nullptr))
      return kNoParametersError;
    // With no FilterSpec, KeptBlockUsable gets null ranges, so the deliverable's go needs only a
    // block of parameterBlockSize bytes.
    return filter ? FilterGo(message) : kPluginDefinition.go(message);
  }
  return kNoError;
}

extern "C" __attribute__((visibility("default"))) HostError PluginMain(const char* caller,
                                                                        const char* selector,
                                                                        void* raw) {
  HostMessage* message = static_cast<HostMessage*>(raw);
  if (message == nullptr || message->basic == nullptr || caller == nullptr ||
      selector == nullptr)
    return kBadParameterError;
  const BasicSuite* basic = message->basic;

  // Unload and reload are answered before the suites are acquired; they only pass the globals
  // pointer.
  if (basic->SameText(caller, kCallerAccess)) {
    if (basic->SameText(selector, kSelectorUnload)) return UnloadPlugin(message);
    if (basic->SameText(selector, kSelectorReload)) return ReloadPlugin(message);
    return kNoError;
  }

  HostError result = AcquireSuites(basic);
  if (result != kNoError) {
    // A failed acquire returns without ReleaseSuites; codes 0 and 1 are returned without a report.
    if (result > 1) ReportError(message, result);
    return result;
  }

  if (basic->SameText(caller, kCallerInterface)) {
    if (basic->SameText(selector, kSelectorStartup)) {
      result = StartupPlugin(message);
    } else if (basic->SameText(selector, kSelectorAbout)) {
      ShowAbout(message);
      result = kNoError;
    } else if (basic->SameText(selector, kSelectorShutdown)) {
      result = ShutdownPlugin(message);
    }
  } else if (basic->SameText(caller, kCallerMenu)) {
    // The menu caller's Go does no work here and yields kNoSelectionError.
    if (basic->SameText(selector, kSelectorGo)) result = kNoSelectionError;
  } else if (basic->SameText(caller, kCallerFilter)) {
    result = DispatchFilter(basic, selector, message);
  }

  // The report runs before ReleaseSuites, while the suites are still held.
  if (result > 1) ReportError(message, result);
  ReleaseSuites(basic);
  return result;
}

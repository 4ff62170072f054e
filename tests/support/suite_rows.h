// The suites a deliverable obtains for Get Parameters, checked row by row.
#pragma once

#include "support/harness.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace corvane::testing {

// One row per suite: whether the deliverable obtains it.
using SuiteRows = std::vector<std::pair<const char*, bool>>;

// With each row's suite refused, Get Parameters (answered with `steps`)
// fails with kSuiteNotFoundError exactly when the deliverable obtains it.
// `prepare` readies each fresh harness (a path to work on, say).
inline void ExpectGetParametersSuites(const char* deliverable, const SuiteRows& rows,
                                      const std::function<void(Harness&)>& prepare = {},
                                      const std::vector<Step>& steps = {}) {
  for (const auto& [name, obtained] : rows) {
    SCOPED_TRACE(name);
    Harness h;
    host::LoadedPlugin& plugin = h.load(deliverable);
    if (prepare) prepare(h);
    h.session().failures.refuseSuite(name);
    EXPECT_EQ(h.getParameters(plugin, steps), obtained ? kSuiteNotFoundError : kNoError);
  }
}

}  // namespace corvane::testing

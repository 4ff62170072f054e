/*
 * Keeps the one current-session pointer that SessionScope sets and CurrentSession reads, the
 * countdown of planned failures, and the two random sources. Each scope saves the pointer it
 * replaces and restores it when destroyed, so nested scopes must end in reverse order.
 */
#include "host/session.h"

#include <sstream>

namespace corvane::host {

namespace {

// The host is single-threaded (see session.h); one slot is enough.
Session* gCurrent = nullptr;

}  // namespace

Session* CurrentSession() { return gCurrent; }

SessionScope::SessionScope(Session& session) : previous_(gCurrent) { gCurrent = &session; }

SessionScope::~SessionScope() { gCurrent = previous_; }

// With after at 2, the first two asks only count down; the third and every later one return the
// code, until the plan is cleared or replaced.
std::optional<HostError> FailurePlan::planned(const char* name) {
  auto it = operations_.find(name);
  if (it == operations_.end()) return std::nullopt;
  if (it->second.after > 0) {
    --it->second.after;
    return std::nullopt;
  }
  return it->second.code;
}

float SplitMixRandom::next() {
  // The state advances before mixing, so the first value comes from the seed plus the step, not
  // from the seed itself.
  state_ += 0x9E3779B97F4A7C15ull;
  uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<float>(z >> 40) / 16777216.0f;
}

std::unique_ptr<ScriptedRandom> ScriptedRandom::Make(std::vector<float> cycle, std::string* error) {
  auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return std::unique_ptr<ScriptedRandom>();
  };
  if (cycle.empty()) return fail("the cycle of random values is empty");
  for (size_t i = 0; i < cycle.size(); ++i) {
    const float v = cycle[i];
    // Written as a negation so that a NaN, which fails both comparisons, is refused too.
    if (!(v >= 0.0f && v < 1.0f)) {
      std::ostringstream why;
      why << "random value " << i + 1 << " of the cycle (" << v << ") is outside [0, 1)";
      return fail(why.str());
    }
  }
  if (error) error->clear();
  return std::unique_ptr<ScriptedRandom>(new ScriptedRandom(std::move(cycle)));
}

float ScriptedRandom::next() { return cycle_[drawn_++ % cycle_.size()]; }

}  // namespace corvane::host

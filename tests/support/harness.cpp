/*
 * Runs a loaded plugin through the host as a user would, for tests. A Harness owns a document with
 * one layer, a journal, a seeded random source and a dialog manager, and points a session at them
 * before building the plugin host over that session. Each getParameters or go call wraps a
 * StepAgent in a RunAgent and installs it on the dialog manager only for that host call. It then
 * copies the errors the RunAgent collected into errors_. Replacing the random source re-points the
 * session, so later calls draw from the new one.
 */
#include "support/harness.h"

#include <gtest/gtest.h>

#include "host/dialogs/manager.h"
#include "host/loader/run_agent.h"
#include "host/model/journal.h"

namespace corvane::testing {
namespace {

// Plays the steps to the innermost dialog; once they are used up, every
// dialog gets Ok (or the outermost Cancel).
class StepAgent final : public host::UserAgent {
 public:
  StepAgent(std::vector<Step> steps, bool cancelAtEnd, std::vector<std::string>& errors)
      : steps_(std::move(steps)), cancelAtEnd_(cancelAtEnd), errors_(errors) {}

  host::UserAction next(host::Dialog& dialog) override {
    // Inspect steps look at the dialog in hand without answering it, so a script can check a
    // dialog before acting on it.
    while (next_ < steps_.size() && steps_[next_].kind == Step::Inspect) {
      steps_[next_++].inspect(dialog);
    }
    // Once the script is used up or a step failed, inner dialogs get Ok; the outermost gets Cancel
    // if cancelAtEnd_ is set or a step failed.
    if (aborted_ || next_ >= steps_.size()) {
      bool outermost = dialog.depth() == 0;
      return outermost && (cancelAtEnd_ || aborted_) ? host::UserAction::Cancel()
                                                     : host::UserAction::Ok();
    }
    const Step& step = steps_[next_++];
    switch (step.kind) {
      case Step::Set: return host::UserAction::SetValue(step.item, step.value);
      case Step::Check: return host::UserAction::SetChecked(step.item, step.value != 0);
      case Step::Select:
        return host::UserAction::SelectEntry(step.item, static_cast<int32_t>(step.value));
      case Step::Click: return host::UserAction::Click(step.item);
      case Step::Move: return host::UserAction::Move(step.rect);
      case Step::Ok: return host::UserAction::Ok();
      case Step::Cancel: return host::UserAction::Cancel();
      case Step::Inspect: break;
    }
    // Not reached from Inspect, since the loop above never leaves an Inspect step at next_.
    return host::UserAction::Ok();
  }

  void failed(const host::Dialog& dialog, const host::UserAction& action,
              const std::string& error) override {
    errors_.push_back("dialog " + std::to_string(dialog.resourceId()) + ": " +
                      host::DescribeAction(action) + ": " + error);
    // Makes next() skip every remaining step from now on.
    aborted_ = true;
  }

 private:
  std::vector<Step> steps_;
  bool cancelAtEnd_;
  std::vector<std::string>& errors_;
  size_t next_ = 0;
  bool aborted_ = false;
};

}  // namespace

Harness::Harness(float width, float height)
    : document_(std::make_unique<host::Document>(width, height)),
      journal_(std::make_unique<host::Journal>()),
      random_(std::make_unique<host::SplitMixRandom>(1)),
      dialogs_(std::make_unique<host::DialogManager>()) {
  document_->addLayer(" Layer 1");
  session_.document = document_.get();
  session_.journal = journal_.get();
  session_.random = random_.get();
  session_.dialogs = dialogs_.get();
  host_ = std::make_unique<host::PluginHost>(session_);
}

// The body runs before any member is destroyed, so the host goes first while the document,
// journal, random source and dialogs it was given still exist.
Harness::~Harness() {
  host_.reset();
}

host::LoadedPlugin& Harness::load(const std::string& deliverable) {
  std::string error;
  // A bare name such as "blur" becomes CORVANE_PLUGIN_DIR + "/blur.so"; anything with a slash is
  // used as given.
  const std::string path = deliverable.find('/') != std::string::npos
                               ? deliverable
                               : std::string(CORVANE_PLUGIN_DIR) + "/" + deliverable + ".so";
  host::LoadedPlugin* plugin = host_->load(path, &error);
  if (plugin == nullptr) {
    ADD_FAILURE() << "cannot load " << deliverable << ": " << error;
    // Throws so the test stops instead of going on without a plugin.
    throw std::runtime_error("cannot load " + deliverable);
  }
  HostError started = host_->startup(*plugin);
  EXPECT_EQ(started, kNoError) << "Startup of " << deliverable;
  return *plugin;
}

HostError Harness::getParameters(host::LoadedPlugin& plugin, std::vector<Step> steps,
                                 bool cancelAtEnd) {
  // Step failures go to stepErrors_, while the errors the RunAgent records go to errors_ below.
  StepAgent steps_agent(std::move(steps), cancelAtEnd, stepErrors_);
  host::RunAgent agent(steps_agent);
  dialogs_->setAgent(&agent);
  HostError result = host_->getParameters(plugin);
  // The agent is a local, so it must be unset before this function returns.
  dialogs_->setAgent(nullptr);
  for (const auto& shown : agent.errors()) errors_.push_back({shown.message, shown.code});
  return result;
}

HostError Harness::go(host::LoadedPlugin& plugin) {
  // An empty script answers every dialog Ok, the outermost too, because cancelAtEnd is false.
  StepAgent none({}, false, stepErrors_);
  host::RunAgent agent(none);
  dialogs_->setAgent(&agent);
  HostError result = host_->go(plugin);
  dialogs_->setAgent(nullptr);
  for (const auto& shown : agent.errors()) errors_.push_back({shown.message, shown.code});
  return result;
}

HostError Harness::repeat(host::LoadedPlugin& plugin) {
  if (journal_) journal_->begin();
  return go(plugin);
}

HostError Harness::apply(host::LoadedPlugin& plugin, std::vector<Step> steps) {
  HostError result = getParameters(plugin, std::move(steps));
  if (result != kNoError) return result;
  return go(plugin);
}

void Harness::seed(uint64_t seed) {
  // The session still points at the old source, which has just been destroyed, so it must be
  // re-pointed.
  random_ = std::make_unique<host::SplitMixRandom>(seed);
  session_.random = random_.get();
}

bool Harness::scriptRandom(std::vector<float> cycle) {
  std::string error;
  auto scripted = host::ScriptedRandom::Make(std::move(cycle), &error);
  // On failure the current source stays in use and the error text is dropped.
  if (!scripted) return false;
  random_ = std::move(scripted);
  session_.random = random_.get();
  return true;
}

host::Art* Harness::addPath(const std::vector<RealPoint>& anchors, bool closed, bool selected) {
  host::Art* art = document_->createArt(host::ArtType::Path);
  art->closed = closed;
  art->selected = selected;
  art->setStyle(document_->newArtStyle);
  // Each anchor becomes one segment with all three points on the anchor, so the path has no
  // curves.
  for (const RealPoint& p : anchors) art->segments.push_back(PathSegment{p, p, p, 1});
  host::Layer* layer = document_->currentLayer();
  art->layer = layer;
  layer->art.push_back(art);
  return art;
}

std::vector<host::Art*> Harness::paths() const {
  std::vector<host::Art*> found;
  std::function<void(host::Art*)> walk = [&](host::Art* art) {
    // Dead art is skipped along with everything under it; members are walked depth-first, so
    // nested paths come out in layer order.
    if (!art->alive) return;
    if (art->type == host::ArtType::Path) found.push_back(art);
    for (host::Art* member : art->members()) walk(member);
  };
  for (host::Layer* layer : document_->layers) {
    for (host::Art* art : layer->art) walk(art);
  }
  return found;
}

}  // namespace corvane::testing

// Every filter as an Inkscape extension: `corvane inkscape-extensions`
// writes the descriptions, generated from the filters' own dialogs, and
// `corvane inkscape` is the command they run.
//
// A description has one parameter per value a user can give in the
// filter's dialogs: edit fields (and sliders that stand alone), check boxes
// and lists, each named p<dialog id>_<item id>, with the dialog's label,
// range, precision and the value it shows when opened with the filter's
// defaults (a list's starting entry is its first option, as Inkscape starts
// a list with its first). Sub-dialogs, reached by a button, are pages of a
// notebook after the main dialog's page. Inkscape calls the command with those parameters,
// the ids of the selected objects and the path of a copy of the document,
// and takes the document written to standard output as the result.
//
// The run works the real dialogs as a user would: each dialog, as it opens,
// gets the given values that differ from the description's defaults and
// from what the dialog shows, in the order of its items, and a sub-dialog
// is opened by its button only when one of its values is to change. Values of items the dialog shows disabled for the
// chosen settings are not given, as a user could not type them. The values
// are kept in a folder of the run's own that is removed afterwards, so the
// values kept for `corvane apply` are never touched.
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>

#include "app/cli.h"
#include "app/command_support.h"
#include "app/dialog_walk.h"
#include "host/dialogs/describe.h"

namespace corvane::cli {
namespace fs = std::filesystem;
using host::UserAction;

namespace {

// Bounds Inkscape gets for a side of a range the dialog leaves open.
constexpr double kOpenBound = 1e9;
// Digits of a real field that sets no precision.
constexpr int kDefaultDigits = 3;
// The wrapper Inkscape runs, beside the descriptions.
constexpr const char* kScriptName = "corvane-inkscape.sh";
constexpr const char* kIdPrefix = "org.corvane.";

struct Param {
  enum Kind { Real, Integer, Bool, Choice } kind = Real;
  int32_t item = 0;
  std::string label;
  double min = -kOpenBound, max = kOpenBound;
  int digits = 0;
  double value = 0;  // Choice: the selected entry's id
  std::vector<std::pair<int32_t, std::string>> entries;
};

// One dialog and what a user can set in it, in item order; a step is a
// parameter or a sub-dialog opened by a button at that place.
struct Page {
  int32_t dialog = 0;
  std::string title;
  struct Step {
    int param = -1;  // index into params, or -1
    int child = -1;  // index of the page a button opens, or -1
    int32_t button = 0;
  };
  std::vector<Param> params;
  std::vector<Step> steps;
};

std::string ParamName(int32_t dialog, int32_t item) {
  return "p" + std::to_string(dialog) + "_" + std::to_string(item);
}

std::optional<Param> ParamOf(const host::ItemOutline& o) {
  const host::Item& item = *o.item;
  Param p;
  p.item = item.id();
  p.label = o.label.empty() ? "Item " + std::to_string(item.id()) : o.label;
  if (item.kind() == host::ItemKind::CheckBox || item.kind() == host::ItemKind::Radio) {
    p.kind = Param::Bool;
    p.value = item.checked ? 1 : 0;
    return p;
  }
  if (host::List* list = item.list()) {
    if (list->size() == 0) return std::nullopt;
    p.kind = Param::Choice;
    for (int32_t i = 0; i < list->size(); ++i) p.entries.emplace_back(list->at(i)->id, list->at(i)->text);
    p.value = list->selected() ? list->selected()->id : list->at(0)->id;
    return p;
  }
  if (!host::IsNumeric(item.kind()) || o.pairedField != nullptr) return std::nullopt;
  const host::NumberValue& n = item.number();
  if (n.kind() == host::NumberKind::Undecided) return std::nullopt;
  p.kind = n.kind() == host::NumberKind::Integer ? Param::Integer : Param::Real;
  p.digits = p.kind == Param::Integer ? 0 : n.precision().value_or(kDefaultDigits);
  if (n.minimum()) p.min = *n.minimum();
  if (n.maximum()) p.max = *n.maximum();
  p.value = n.value();
  return p;
}

// Outlines every dialog a user can reach, as `corvane show` describes them:
// a page per dialog, placed in the page of the dialog whose button opens it.
class OutlineWalker final : public DialogWalker {
 public:
  std::vector<Page>& pages() { return pages_; }

 private:
  bool visit(host::Dialog& dialog, const Opener* opener) override {
    const int32_t id = dialog.resourceId();
    if (id == host::kErrorDialogId || id == host::kAboutDialogId) return false;
    const int page = static_cast<int>(pages_.size());
    pages_.push_back(outline(dialog));
    if (opener != nullptr)
      for (Page& parent : pages_)
        if (parent.dialog == opener->dialog.resourceId()) parent.steps.push_back({-1, page, opener->button});
    return true;
  }

  static Page outline(const host::Dialog& dialog) {
    Page page;
    page.dialog = dialog.resourceId();
    page.title = dialog.tmpl().title;
    for (const host::ItemOutline& o : host::OutlineDialog(dialog)) {
      if (std::optional<Param> p = ParamOf(o)) {
        page.steps.push_back({static_cast<int>(page.params.size()), -1, 0});
        page.params.push_back(std::move(*p));
      }
    }
    return page;
  }

  std::vector<Page> pages_;
};

// Places each sub-dialog's step where its button is among the items, so a
// run gives values in the order of the dialog's items.
void OrderSteps(std::vector<Page>& pages, const std::map<int32_t, std::vector<int32_t>>& itemOrder) {
  for (Page& page : pages) {
    auto order = itemOrder.find(page.dialog);
    if (order == itemOrder.end()) continue;
    auto place = [&](const Page::Step& s) {
      const int32_t id = s.param >= 0 ? page.params[static_cast<size_t>(s.param)].item : s.button;
      auto it = std::find(order->second.begin(), order->second.end(), id);
      return it - order->second.begin();
    };
    std::stable_sort(page.steps.begin(), page.steps.end(),
                     [&](const Page::Step& a, const Page::Step& b) { return place(a) < place(b); });
  }
}

struct FilterOutline {
  std::string name, title, category;
  std::vector<Page> pages;  // the main dialog first
};

// A temporary folder removed when this goes out of scope.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "corvane-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The filter's dialogs as they open with its defaults (no kept values).
std::optional<FilterOutline> Outline(const std::string& pluginDir, const std::string& filter, std::ostream& err) {
  HostRun run(StandInDocument());
  host::LoadedPlugin* plugin = LoadAndStart(run, pluginDir, filter, err);
  if (plugin == nullptr) return std::nullopt;
  const host::FilterRegistration* registration = plugin->filter(run.session);
  if (registration == nullptr) {
    err << "corvane: " << filter << ": registered no filter\n";
    return std::nullopt;
  }
  OutlineWalker walker;
  host::RunAgent agent(walker);
  run.dialogs.setAgent(&agent);
  HostError result = run.plugins->getParameters(*plugin);
  run.dialogs.setAgent(nullptr);
  if (walker.pages().empty()) {
    ReportFilterError(filter, result, agent.errors(), err);
    return std::nullopt;
  }
  std::map<int32_t, std::vector<int32_t>> itemOrder;
  for (int32_t id : plugin->resources->dialogIds())
    for (const auto& control : plugin->resources->dialog(id)->controls) itemOrder[id].push_back(control.id);
  // Inkscape marks extensions with parameters with an ellipsis of its own.
  std::string title = registration->title;
  while (!title.empty() && (title.back() == '.' || title.back() == ' ')) title.pop_back();
  FilterOutline outline{plugin->name, title, registration->category, std::move(walker.pages())};
  OrderSteps(outline.pages, itemOrder);
  return outline;
}

std::string Xml(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default:
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n') out += c;
    }
  }
  return out;
}

// A label as Inkscape should show it: without the dialog's keyboard
// mnemonic ("&Preview"; "&&" is a literal "&") and the padding around it.
std::string Trim(const std::string& text) {
  std::string plain;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size() && text[i + 1] == '&') ++i;
    else if (text[i] == '&') continue;
    plain += text[i];
  }
  const size_t first = plain.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return plain.substr(first, plain.find_last_not_of(' ') - first + 1);
}

std::string Number(double v, int digits) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", digits, v);
  return buffer;
}

void WriteParam(std::ostream& out, const Page& page, const Param& p, const std::string& indent) {
  out << indent << "<param name=\"" << ParamName(page.dialog, p.item) << "\" gui-text=\"" << Xml(Trim(p.label))
      << "\" ";
  switch (p.kind) {
    case Param::Bool:
      out << "type=\"bool\">" << (p.value != 0 ? "true" : "false") << "</param>\n";
      return;
    case Param::Choice:
      // Inkscape offers a list's first option first, whatever the text of
      // the parameter says: the entry the dialog starts with leads.
      out << "type=\"optiongroup\" appearance=\"combo\">\n";
      for (int pass = 0; pass < 2; ++pass)
        for (const auto& [id, text] : p.entries)
          if ((id == p.value) == (pass == 0))
            out << indent << "  <option value=\"" << id << "\">"
                << Xml(Trim(text).empty() ? "(" + std::to_string(id) + ")" : Trim(text)) << "</option>\n";
      out << indent << "</param>\n";
      return;
    case Param::Integer:
      out << "type=\"int\" min=\"" << Number(p.min, 0) << "\" max=\"" << Number(p.max, 0) << "\">"
          << Number(p.value, 0) << "</param>\n";
      return;
    case Param::Real:
      out << "type=\"float\" precision=\"" << p.digits << "\" min=\"" << Number(p.min, p.digits) << "\" max=\""
          << Number(p.max, p.digits) << "\">" << Number(p.value, p.digits) << "</param>\n";
      return;
  }
}

void WritePage(std::ostream& out, const FilterOutline& f, const Page& page, const std::string& indent) {
  for (const Param& p : page.params) WriteParam(out, page, p, indent);
  if (page.params.empty()) out << indent << "<label>" << Xml("Nothing to set in \"" + page.title + "\".") << "</label>\n";
  (void)f;
}

std::string Description(const FilterOutline& f) {
  std::ostringstream out;
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<!-- Written by corvane inkscape-extensions from the dialogs of " << Xml(f.name) << ". -->\n"
      << "<inkscape-extension xmlns=\"http://www.inkscape.org/namespace/inkscape/extension\">\n"
      << "  <name>" << Xml(Trim(f.title)) << "</name>\n"
      << "  <id>" << kIdPrefix << Xml(f.name) << "</id>\n"
      << "  <param name=\"filter\" type=\"string\" gui-hidden=\"true\">" << Xml(f.name) << "</param>\n";
  if (f.pages.size() == 1) {
    WritePage(out, f, f.pages[0], "  ");
  } else {
    out << "  <param name=\"tab\" type=\"notebook\">\n";
    for (const Page& page : f.pages) {
      out << "    <page name=\"d" << page.dialog << "\" gui-text=\"" << Xml(Trim(page.title)) << "\">\n";
      WritePage(out, f, page, "      ");
      out << "    </page>\n";
    }
    out << "  </param>\n";
  }
  out << "  <effect>\n"
      << "    <object-type>all</object-type>\n"
      << "    <effects-menu>\n"
      << "      <submenu name=\"" << Xml(Trim(f.category)) << "\"/>\n"
      << "    </effects-menu>\n"
      << "  </effect>\n"
      << "  <script>\n"
      << "    <command location=\"inx\" interpreter=\"shell\">" << kScriptName << "</command>\n"
      << "  </script>\n"
      << "</inkscape-extension>\n";
  return out.str();
}

std::string ShellQuote(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

bool WriteFile(const fs::path& path, const std::string& text, bool executable, std::ostream& err) {
  const fs::path temporary = path.string() + ".part";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file << text;
    if (!file.flush()) {
      err << "corvane: cannot write " << temporary.string() << "\n";
      std::error_code ec;
      fs::remove(temporary, ec);
      return false;
    }
  }
  std::error_code ec;
  if (executable) fs::permissions(temporary, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                                  fs::perm_options::add, ec);
  fs::rename(temporary, path, ec);
  if (ec) {
    err << "corvane: cannot write " << path.string() << ": " << ec.message() << "\n";
    fs::remove(temporary, ec);
    return false;
  }
  return true;
}

// The dialog side of a run called by Inkscape: the given values, by
// parameter name, and which buttons open which sub-dialogs.
class InkscapeScript final : public DialogScript {
 public:
  InkscapeScript(const FilterOutline& outline, std::map<std::string, std::string> values)
      : outline_(outline), values_(std::move(values)) {}

  UserAction next(host::Dialog& dialog) override {
    const size_t depth = static_cast<size_t>(dialog.depth());
    if (depth < frames_.size() && frames_[depth].dialog == &dialog) {
      frames_.resize(depth + 1);
    } else {
      frames_.resize(depth);
      frames_.push_back({&dialog, pageOf(dialog.resourceId()), 0});
    }
    if (!errors_.empty()) return dialog.depth() == 0 ? UserAction::Cancel() : UserAction::Ok();
    Frame& frame = frames_.back();
    if (frame.page == nullptr) return UserAction::Ok();
    while (frame.step < frame.page->steps.size()) {
      const Page::Step& step = frame.page->steps[frame.step++];
      if (step.child >= 0) {
        const host::Item* button = dialog.item(step.button);
        if (button != nullptr && button->enabled && changes(outline_.pages[static_cast<size_t>(step.child)]))
          return UserAction::Click(step.button);
        continue;
      }
      const Param& p = frame.page->params[static_cast<size_t>(step.param)];
      std::optional<UserAction> action = actionFor(dialog, *frame.page, p);
      if (action) return *action;
    }
    return UserAction::Ok();
  }

  void failed(const host::Dialog& dialog, const UserAction& action, const std::string& error) override {
    errors_.push_back("in dialog \"" + dialog.tmpl().title + "\": " + host::DescribeAction(action) + ": " + error);
  }

  const std::vector<std::string>& errors() const override { return errors_; }
  const std::vector<std::string>& held() const override { return held_; }

  // Names given that no dialog item has: a description from another
  // version of the filter.
  std::vector<std::string> unknownNames() const {
    std::set<std::string> known;
    for (const Page& page : outline_.pages)
      for (const Param& p : page.params) known.insert(ParamName(page.dialog, p.item));
    std::vector<std::string> unknown;
    for (const auto& [name, value] : values_)
      if (!known.count(name)) unknown.push_back(name);
    return unknown;
  }

 private:
  struct Frame {
    const host::Dialog* dialog;
    const Page* page;
    size_t step;
  };

  const Page* pageOf(int32_t dialog) const {
    for (const Page& page : outline_.pages)
      if (page.dialog == dialog) return &page;
    return nullptr;
  }

  const std::string* given(const Page& page, const Param& p) const {
    auto it = values_.find(ParamName(page.dialog, p.item));
    return it == values_.end() ? nullptr : &it->second;
  }

  // Whether any value given for page (or a page below it) differs from
  // what the page showed with the defaults.
  bool changes(const Page& page) const {
    for (const Param& p : page.params) {
      const std::string* text = given(page, p);
      if (text == nullptr) continue;
      std::optional<double> v = parse(p, *text);
      if (!v || *v != p.value) return true;
    }
    for (const Page::Step& s : page.steps)
      if (s.child >= 0 && changes(outline_.pages[static_cast<size_t>(s.child)])) return true;
    return false;
  }

  static std::optional<double> parse(const Param& p, const std::string& text) {
    if (p.kind == Param::Bool) {
      if (text == "true" || text == "1") return 1.0;
      if (text == "false" || text == "0") return 0.0;
      return std::nullopt;
    }
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(v)) return std::nullopt;
    return v;
  }

  std::optional<UserAction> actionFor(const host::Dialog& dialog, const Page& page, const Param& p) {
    const std::string* text = given(page, p);
    const host::Item* item = dialog.item(p.item);
    if (text == nullptr || item == nullptr || !item->enabled) return std::nullopt;
    std::optional<double> v = parse(p, *text);
    const std::string name = ParamName(page.dialog, p.item);
    if (!v) {
      errors_.push_back("--" + name + "=" + *text + ": \"" + Trim(p.label) + "\" takes " +
                        (p.kind == Param::Bool ? "true or false" : "a number"));
      return dialog.depth() == 0 ? UserAction::Cancel() : UserAction::Ok();
    }
    // A value left as the description offered it is the dialog's own
    // choice: some dialogs start from the document (its selection, its
    // page), which the description, written without one, cannot know.
    if (*v == p.value) return std::nullopt;
    switch (p.kind) {
      case Param::Bool:
        if (item->checked == (*v != 0)) return std::nullopt;
        return UserAction::SetChecked(p.item, *v != 0 ? 1 : 0);
      case Param::Choice: {
        const host::List* list = item->list();
        const host::Entry* selected = list ? list->selected() : nullptr;
        if (selected != nullptr && selected->id == *v) return std::nullopt;
        return UserAction::SelectEntry(p.item, static_cast<int32_t>(*v));
      }
      default:
        if (item->number().held(*v) == item->number().value()) return std::nullopt;
        return UserAction::SetValue(p.item, *v);
    }
  }

  const FilterOutline& outline_;
  std::map<std::string, std::string> values_;
  std::vector<Frame> frames_;
  std::vector<std::string> errors_, held_;
};

}  // namespace

int InkscapeExtensions(const std::string& pluginDir, const std::string& folder, const std::string& command,
                       std::ostream& out, std::ostream& err) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (!fs::is_directory(folder, ec)) {
    err << "corvane: cannot make the folder " << folder << "\n";
    return kExitUsage;
  }
  std::vector<fs::path> libraries;
  for (const auto& entry : fs::directory_iterator(pluginDir, ec))
    if (entry.path().extension() == ".so") libraries.push_back(entry.path());
  if (ec || libraries.empty()) {
    err << "corvane: no filters in " << pluginDir << "\n";
    return kExitUsage;
  }
  std::sort(libraries.begin(), libraries.end());
  // Inkscape runs the wrapper through the shell with the description's
  // parameters; the wrapper names the command by its absolute path, as
  // Inkscape's own PATH need not hold it.
  const std::string script = "#!/bin/sh\n# Written by corvane inkscape-extensions: the command Inkscape runs.\nexec " +
                             ShellQuote(fs::absolute(command).string()) + " inkscape \"$@\"\n";
  if (!WriteFile(fs::path(folder) / kScriptName, script, true, err)) return kExitFilterError;
  int status = kExitDone;
  for (const fs::path& library : libraries) {
    std::optional<FilterOutline> outline = Outline(pluginDir, library.string(), err);
    if (!outline) {
      status = kExitFilterError;
      continue;
    }
    const fs::path inx = fs::path(folder) / ("corvane-" + outline->name + ".inx");
    if (!WriteFile(inx, Description(*outline), false, err)) return kExitFilterError;
    out << "Wrote " << inx.string() << "\n";
  }
  return status;
}

int InkscapeRun(const std::string& pluginDir, const std::vector<std::string>& args, std::ostream& out,
                std::ostream& err) {
  std::string filter, document;
  std::vector<std::string> ids;
  std::map<std::string, std::string> values;
  for (const std::string& arg : args) {
    if (arg.rfind("--", 0) != 0) {
      if (!document.empty()) {
        err << "corvane: inkscape: one document only (" << document << ", " << arg << ")\n";
        return kExitUsage;
      }
      document = arg;
      continue;
    }
    const size_t eq = arg.find('=');
    const std::string name = arg.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
    const std::string value = eq == std::string::npos ? "" : arg.substr(eq + 1);
    if (name == "filter") filter = value;
    else if (name == "id") ids.push_back(value);
    else if (name == "tab" || name == "selected-nodes") continue;  // which page was shown; node selection
    else if (name.rfind("p", 0) == 0) values[name] = value;
    else {
      err << "corvane: inkscape: unknown argument " << arg << "\n";
      return kExitUsage;
    }
  }
  if (filter.empty() || document.empty()) {
    err << "corvane: inkscape: expected --filter=NAME, the parameters and a document, as Inkscape gives them\n";
    return kExitUsage;
  }
  std::optional<FilterOutline> outline = Outline(pluginDir, filter, err);
  if (!outline) return kExitUsage;
  InkscapeScript script(*outline, std::move(values));
  if (std::vector<std::string> unknown = script.unknownNames(); !unknown.empty()) {
    err << "corvane: " << filter << ": the dialogs have no item " << unknown.front()
        << ": regenerate the extensions with corvane inkscape-extensions\n";
    return kExitUsage;
  }
  ScratchFolder state;
  if (state.path().empty()) {
    err << "corvane: cannot make a temporary folder for the run's values\n";
    return kExitFilterError;
  }
  ApplyOptions options;
  options.filter = filter;
  options.input = document;
  options.output = "-";
  // Inkscape hands over a temporary copy named ink_ext_XXXXXX.svgNNNNNN.
  options.sniffInput = true;
  options.select = ids;
  options.stateDir = state.path();
  options.pluginDir = pluginDir;
  options.script = &script;
  return Apply(options, out, err);
}

}  // namespace corvane::cli

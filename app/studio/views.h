// What the page is shown: the document as SVG and the open dialogs as data,
// both made from the host's own objects.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "host/dialogs/dialog.h"
#include "host/model/document.h"

namespace corvane::studio {

// The document drawn as an SVG element in page coordinates (y down), one
// <g class="layer"> per layer bottom to top (hidden layers not drawn). Every
// art a plug-in can see carries data-i, its position in Walk(document), so a
// click names it; compound paths are drawn as one path. Selected art is
// outlined again in a last group, "selection".
std::string DocumentSvg(const host::Document& document);

// What the user counts as one object: a path or a compound path (groups are
// containers, and a compound path's members are parts of it).
bool CountsAsObject(const host::Art& art);

// Layers bottom to top: title, visible, locked, number of objects and of
// selected objects in each.
nlohmann::json LayersJson(const host::Document& document);

// An open dialog: resource id, title, size in dialog units, depth and every
// item in template order with its place, kind, text, state, number and list.
nlohmann::json DialogJson(const host::Dialog& dialog);

}  // namespace corvane::studio

// The SVG form of a document, for interchange with drawing programs. The
// text is UTF-8 XML 1.0; text that is not well-formed (bytes that are not
// UTF-8, characters XML forbids, raw or as references) or whose root is not
// <svg> is refused with its line and column. Everything else reads: what the
// host cannot interpret is carried through unchanged, with a warning naming
// the element by line and column (ReadResult::warnings).
//
// The file stays the document of record. The reader keeps the parsed tree
// (SvgSource, in Document::source) and binds each art object and layer to
// its element. Writing a document that came from SVG writes that tree back:
// every node as it was read (root attributes, comments, doctype, namespace
// declarations and prefixes, element order, ids, classes, style text,
// transforms, shapes, text, defs, paint servers; untouched attribute values
// byte for byte, entity references included), except the elements of art
// the run created, changed or deleted and the layers it added or retitled
// (Art::edits says what the editor changed). White space inside tags is
// not kept.
//   - A changed path keeps its element, id, transform and other attributes;
//     its d is written in the element's own user space (the inverse of its
//     transform and its ancestors', see "Coordinates"), a changed shape
//     becomes a <path>, and it loses what would let a drawing program redraw
//     the old shape: sodipodi:type and its parameters, sodipodi:nodetypes,
//     inkscape:original-d and inkscape:path-effect.
//   - Only the paint properties the run changed are written, into the style
//     attribute (which outranks presentation attributes and style sheets);
//     a paint that did not change keeps its text. A colour that had an
//     alpha (rgba(), #rrggbbaa, ...) keeps it.
//   - New art goes where the host put it: after the element of the art below
//     it in the same container (before the first one when it is the lowest),
//     with coordinates in its parent's user space and every paint property
//     the parent would otherwise hand down made explicit.
//   - New layers are <g inkscape:groupmode="layer" inkscape:label="...">
//     in the root, in layer order.
//   - Declarations the written elements need (xmlns:inkscape, sodipodi,
//     corvane) are added to the root, and <defs id="corvane-colour-profiles">
//     declares the colour profiles exact colours name.
// A document from elsewhere (JSON, or built in memory) is written afresh:
// width="Wpt" height="Hpt" viewBox="0 0 W H", one user unit a point.
//
// Coordinates. A document point is 1/72 inch of the drawing as the file
// describes it (svg_page.h): the root's width and height in CSS units give
// the page, the viewBox and preserveAspectRatio map user units onto it, and
// each element's coordinates pass through its own transform and its
// ancestors'. The vertical axis is flipped: document y grows upwards from
// the page's bottom edge. Stroke widths and dashes scale by the square root
// of the area factor of the same mapping. Where the mapping is a flip
// without scaling (files the host writes afresh), it is done in exact
// decimal, so positions read back as the very floats written (see
// DecimalDifference); elsewhere the writer gives each coordinate the
// shortest text that maps back to the same float.
//
// Names. inkscape:, sodipodi: and corvane: names are known by the address
// their prefix is bound to on the root, whatever the prefix (svg_dialect.h);
// what the writer adds to the file is spelt with the file's own prefix, and
// where the file binds none, the usual one is declared (or, where the file
// binds the usual prefix to another address, the usual one with a number).
//
// Layers are the top-level <g inkscape:groupmode="layer">, bottom to top:
// inkscape:label is the title, style="display:none" hides one,
// sodipodi:insensitive="true" locks one and corvane:current="true" marks the
// current one (without a mark, the top-most layer is current). Art outside
// layers stays there: each run of it between layers is an implicit layer
// (Layer::implicit) without a title or element of its own; the JSON form
// marks such a layer "outsideLayers", and a document written afresh puts
// its art directly into the root again. Other <g> elements are groups.
//
// Paths. A <path> with one subpath is path art; with several, a compound
// path with one member per subpath (corvane:compound="true" marks a compound
// path of fewer than two members). rect, circle, ellipse, line, polyline and
// polygon are read as paths (lengths in CSS units, percentages of the
// viewport). Path data may use every command (arcs and quadratics become
// cubics). The writer uses M, L, C and Z only: L where both controls of a
// segment lie on its anchors, a closing curve drawn out to the start point
// before Z. On reading, a subpath whose last segment ends exactly on its
// start point before Z is closed by that segment (so a closed path of the
// most segments a path may hold, written with its closing curve, reads back).
// What SVG has no words for is kept in corvane: attributes, written only when
// needed:
//   corvane:corners  one digit per segment, subpaths separated by spaces,
//                    when the corner flags differ from InferCorner
//   corvane:ends     for open subpaths, "in.x in.y out.x out.y" of the first
//                    anchor's in-control and the last anchor's out-control
//                    (document coordinates), subpaths separated by ";", when
//                    these controls are not on their anchors
//   corvane:guide    "true" for guides, written in the guide form of
//                    svg_guide.h
// A compound path is painted by one style, written from its first member.
// Corner flags are read as 0 or 1.
//
// Paint. fill, stroke, stroke-width (1), stroke-dasharray,
// stroke-dashoffset (0), stroke-linecap (butt), stroke-linejoin (miter),
// stroke-miterlimit (4), fill-rule (nonzero) and color (for currentColor)
// come from presentation attributes or the style attribute (which wins),
// inherited from ancestor groups, layers and the root; "inherit" takes the
// parent's value. Style sheets (<style> elements anywhere in the file) apply
// as CSS says (svg_css.h): presentation attributes, then the rules by
// specificity and order, then the style attribute, then !important rules;
// what is not applied gets a warning at the sheet. Since a changed paint is
// written into the style attribute, it outranks every rule but an
// !important one; new art in a file with a style sheet gets its paint in
// the style attribute too (a rule could reach it by its class or name). A
// missing fill is black, a missing stroke none. Colours take every CSS form
// (all named colours, transparent, #rgb, #rgba, #rrggbb, #rrggbbaa, rgb() and
// rgba() with numbers or percentages, hsl(), hsla(), currentColor) and read
// as three-colour, their alpha kept in the file; an icc-color(name, ...)
// after one with 1, 3 or 4 values reads as grey, three-colour or
// four-colour with those exact values. Paint servers (url(#...), with any
// fallback) read as opaque colours of kind kPatternColour whose data bytes
// are the paint's text: copies keep the reference and colour filters leave
// it alone (references of 64 bytes or more cannot be held: such art is
// carried). The writer gives a colour an sRGB value (components clamped to
// 0..1; grey g shows as 1 - g) and, unless the hex digits hold it exactly,
// repeats it with icc-color(corvane-grey|corvane-rgb|corvane-cmyk, ...) in
// the style attribute (see StyleAttributes for why), naming a profile the
// file declares. Colours kept as bytes (other kinds, and non-finite
// components) are written as fill="#808080" with corvane:fill-data="kind:hex"
// (likewise for the stroke); the data applies only while the paint is still
// #808080. An unpainted fill or stroke with a colour other than the blank
// one keeps it in corvane:fill / corvane:stroke. Overprint flags are
// corvane:fill-overprint / corvane:stroke-overprint. A negative stroke width
// is written as stroke-width="0" with the value in corvane:stroke-width.
// Paint values longer than 1024 characters on groups, layers and paths make
// them unreadable (carried).
//
// Everything else is carried. Elements the host does not interpret inside
// layers and groups become foreign art, invisible to filters; for the JSON
// form they are also serialised with the page mapping, transform and
// inherited paint of their ancestors made explicit. Top-level elements that
// draw nothing (defs, metadata, style, ...) are kept as the document's
// prologue. Unknown attributes of layers, groups, paths and the root are
// kept for the JSON form too. Ids are kept; art without one is written
// without one. Selection is not stored (see SvgReadOptions). Groups nested
// more than kMaxFileNesting deep are carried whole; a subpath holds at most
// kMaxSegments segments (a longer one is carried).
#pragma once

#include <corvane/path.h>

namespace corvane::host::io {

inline constexpr const char* kSvgNamespace = "http://www.w3.org/2000/svg";
inline constexpr const char* kInkscapeNamespace = "http://www.inkscape.org/namespaces/inkscape";
inline constexpr const char* kSodipodiNamespace =
    "http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd";
inline constexpr const char* kCorvaneNamespace = "urn:corvane";

// The corner flag a segment gets when the file does not say: smooth (0)
// when both controls are off the anchor and exactly opposite each other,
// else a corner (1). Writer and reader share it, so corvane:corners is only
// written where the flags disagree with it.
int32_t InferCorner(const PathSegment& segment);

}  // namespace corvane::host::io

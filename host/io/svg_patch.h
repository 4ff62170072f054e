// Writing a document back into the SVG file it was read from (see
// svg_document.h, "Writing back").
#pragma once

#include "host/io/output_sink.h"
#include "host/io/svg_source.h"
#include "host/model/document.h"

#include <string>

namespace corvane::host::io {

std::string WritePatchedSvg(const Document& document, const SvgSource& source);
// The same text into `sink`, a piece at a time; the sink's error code, 0 on
// success (the sink is not finished).
int WritePatchedSvg(const Document& document, const SvgSource& source, OutputSink& sink);

// The <defs> that declares the colour profiles named in the icc-color
// values the writers give exact grey, three- and four-colour values.
// Its id, by which the reader knows it for the writers' own.
std::string ProfileDeclarations();
inline constexpr const char* kProfilesId = "corvane-colour-profiles";

}  // namespace corvane::host::io

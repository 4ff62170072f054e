// The floor the SVG benchmark compares the command with: pugixml alone
// loading a file and saving it again, as fast as the XML parser goes.
#include <pugixml.hpp>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: pugixml_roundtrip IN.svg OUT.svg\n");
    return 2;
  }
  pugi::xml_document xml;
  pugi::xml_parse_result parsed = xml.load_file(argv[1]);
  if (!parsed) {
    std::fprintf(stderr, "%s: %s\n", argv[1], parsed.description());
    return 1;
  }
  return xml.save_file(argv[2], "", pugi::format_raw) ? 0 : 1;
}

#include <iostream>

#include "app/cli.h"
#include "host/io/temporary_file.h"

int main(int argc, char** argv) {
  // Ctrl-C or a kill in the middle of a write leaves no temporary file.
  corvane::host::RemoveTemporaryFilesOnSignals();
  return corvane::cli::Run(argc, argv, std::cout, std::cerr);
}

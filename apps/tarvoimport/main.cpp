// tarvoimport PROGRAMDIR FILE [--dry-run] [--name-column TEXT|NUMBER]
// [--multiplier-column TEXT|NUMBER]: the official multiplier table into HEBESATZ.DAT.
#include <iostream>
#include <string>
#include <vector>

#include "multipliers/multiplier_import.h"

int main(int argc, char** argv) {
  return RunMultiplierImport(std::vector<std::string>(argv + 1, argv + argc), std::cout,
                             std::cerr);
}

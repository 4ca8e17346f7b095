// mkdrivers DIR: writes DIR/TARVODR.DRV, the sample printer definitions of
// the distribution: the demo definitions, through the program's own driver
// file code, so that the sample is exactly what the program writes.
#include <cstdio>
#include <string>

#include "common/store_hooks.h"
#include "printing/demo_drivers.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: mkdrivers DIR\n");
    return 2;
  }
  std::string dir = argv[1];
  if (dir.empty() || dir.back() != '/') dir += '/';
  store_hooks::ProgramDir = dir;
  if (!WriteDemoDriverFile()) {
    std::fprintf(stderr, "mkdrivers: cannot write %sTARVODR.DRV (or it exists already)\n",
                 dir.c_str());
    return 1;
  }
  return 0;
}

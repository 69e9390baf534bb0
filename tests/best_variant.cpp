// Prints the variant that the host picks, for runs on emulated processors.
#include <iostream>

#include "host/plugin.h"

int main() {
  using namespace unorm16_rgba::host;
  std::cout << "picked " << name_of(Plugin(UNORM16_LIBRARY).tables().variant) << '\n';
}

// SPDX-License-Identifier: MIT
// The floor the tool is measured against: a C++ program that only writes one line with std::cout.
#include <iostream>

int main() {
  std::cout << "minimal" << std::endl;
  return 0;
}

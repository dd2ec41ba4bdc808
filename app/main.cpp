#include <cstdio>

int main() {
  std::puts("freekick");
  return 0;
}

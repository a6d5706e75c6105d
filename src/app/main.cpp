#include <cstdio>

int main() {
  std::puts("Drift Hook");
  return 0;
}

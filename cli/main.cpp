#include <cstdio>

int main(int argc, char* argv[]) {
  (void)argv;
  std::fprintf(stderr, "usage: dotwright-cli info|export|pack ...\n");
  return argc > 1 ? 1 : 2;
}

// Our renderer against bare SDL on the same textures, and the time to the first presented frame.
#include "engine/sdl/SdlBench.h"

int main(int argc, char** argv) { return tess::RunRendererBenchmark(argc, argv); }

#pragma once
// Figures for the SDL backend: process start to first presented frame (child processes), and a frame
// of 300 sprites and 30 texts through SdlRenderBackend against bare SDL calls on the same textures.
//   options: --resources DIR (generated art; else made-up textures)  --frames N  --starts N
//            --accelerated (try the accelerated renderer; the default is the software renderer)
namespace tess {

int RunRendererBenchmark(int argc, char** argv);

}  // namespace tess

#pragma once
// Whether an SDL renderer draws on the processor after all: SDL's own software renderer, or an
// OpenGL one whose driver rasterizes in software (Mesa's llvmpipe, softpipe or swrast, as on a
// machine without a GPU, in a virtual machine or over a remote desktop).
struct SDL_Renderer;

namespace platform {

bool DrawsOnTheProcessor(SDL_Renderer* renderer);

// False where the system shows no graphics device at all (Linux without a /dev/dri node or an
// NVIDIA device), so any OpenGL could only draw on the processor; true elsewhere.
bool HasGpuDevice();

}  // namespace platform

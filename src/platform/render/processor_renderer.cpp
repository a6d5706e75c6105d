/*
 * Tells whether drawing is done by the processor and whether a GPU device is present. A renderer
 * counts as software by SDL's own flag or, under OpenGL, by the name its driver reports.
 */
#include "platform/render/detail/processor_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {
namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER
constexpr std::array<std::string_view, 4> kSoftwareGlDrivers{"llvmpipe", "softpipe", "swrast",
                                                             "software rasterizer"};

// The name of the driver behind the current OpenGL context, in lower case; empty without one.
std::string GlDriverName() {
  using GetString = const unsigned char* (*)(unsigned);
  const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  // glGetString needs a current context, so without one the name stays empty and matches no
  // software driver.
  const unsigned char* name = get_string && SDL_GL_GetCurrentContext() ? get_string(kGlRenderer) : nullptr;
  std::string lower = name ? reinterpret_cast<const char*>(name) : "";
  // Taken as unsigned char because tolower is undefined for negative values.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

}  // namespace

// A null renderer or a failed query answers false. For OpenGL the answer depends on the current
// context, so ask before another one is made current.
bool DrawsOnTheProcessor(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return false;
  if (info.flags & SDL_RENDERER_SOFTWARE) return true;
  // The renderer's context is the current one right after it is made.
  if (!std::string_view(info.name).starts_with("opengl")) return false;
  const std::string driver = GlDriverName();
  return std::any_of(kSoftwareGlDrivers.begin(), kSoftwareGlDrivers.end(),
                     [&](std::string_view name) { return driver.find(name) != std::string::npos; });
}

bool HasGpuDevice() {
#if defined(__linux__)
  std::error_code error;
  // The error_code overload does not throw; a path that cannot be checked counts as absent.
  return std::filesystem::exists("/dev/dri", error) || std::filesystem::exists("/dev/nvidia0", error);
#else
  return true;
#endif
}

}  // namespace platform

// emscripten's OpenAL (Web Audio) ships no extension header. The game asks for each OpenAL Soft
// extension by name before it uses one, and emscripten's OpenAL has none, so the extensions'
// names only need to exist here, with OpenAL Soft's values.
#pragma once
#include <AL/alc.h>

#define ALC_OUTPUT_LIMITER_SOFT 0x199A

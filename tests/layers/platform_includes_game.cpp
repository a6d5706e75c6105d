// Must not build: the engine may not reach a higher layer.
#include "game/race/level.h"

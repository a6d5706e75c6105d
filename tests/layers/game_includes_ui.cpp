// Must not build: the game may not reach a higher layer.
#include "ui/race/race_result.h"

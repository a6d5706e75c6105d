// Must not build: the interface may not reach a higher layer.
#include "app/options.h"

#pragma once
// A renderer that reads the canvas itself: the wrong way round.
#include "engine/core/Math.h"
#include "engine/ui/Canvas.h"

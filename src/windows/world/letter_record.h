#pragma once

#include "engine/base/any.h"

/// What the letter window is opened with.
struct sUI_Game_Letter : engine::Record {
    int nLetterID = 0;
};

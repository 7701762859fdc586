#pragma once

#include <vector>

#include "story/setpieces/gramophone.h"

/// What the gramophone's window is opened with: the records of that gramophone.
struct sUI_Game_Phonograph {
    std::vector<CPhonograph::sMusicData> listMusicData;
};

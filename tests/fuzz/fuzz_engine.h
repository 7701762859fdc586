#pragma once

/// Starts one engine with the game's classes for the whole run of a fuzzer: no window, no sound, an empty data folder
/// and no content. Later calls do nothing.
void StartFuzzEngine();

#pragma once

// Each step turns one kind of source into assets, adds them to the job and reports its faults there.
// docs/content.md describes the formats.

namespace pack {

class Job;

/// tables/Name.csv and tables/Name/*.csv give "Name.csv".
void PackTables(Job& job);
/// text/*.yaml gives "cn.xml", "hk.xml" and "en.xml".
void PackTexts(Job& job);
/// art/**.svg gives sprites, "N.png", each with its own picture.
void PackArt(Job& job);
/// sound/*.yaml gives "N.mp3", or "N.wav" for a recipe so named.
void PackSounds(Job& job);
/// video/N.yaml gives "N.ogv".
void PackVideos(Job& job);
/// Templates, scenes, animation controllers and "N.KIND.yaml" give Values with their `from:` resolved.
void PackDocuments(Job& job);

}  // namespace pack

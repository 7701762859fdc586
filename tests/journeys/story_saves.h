#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "save/db_game_world.h"

/// A save that a chapter of the story leaves for the next, as it is kept beside the journey: every table of the save,
/// one row a line, so that a change to it reads in a diff. With it goes the game clock at the story's first start,
/// from which the journey counts the first ten minutes of play across the quits.
struct sKeptSave {
    sDBGameWorld world;
    int nClockAtTheFirstStart = 0;

    bool operator==(const sKeptSave&) const = default;
};

std::string KeptSaveText(const sKeptSave& kept);
/// What such a text holds. A table or a column that the save does not have, or a value of the wrong kind, throws; a
/// column that is missing keeps its default, as it does when the game loads a save.
sKeptSave ReadKeptSaveText(std::string_view text);

/// The file, which must be there.
sKeptSave ReadKeptSave(const std::filesystem::path& file);
/// Replaces the file whole.
void WriteKeptSave(const std::filesystem::path& file, const sKeptSave& kept);

/// Writes the world as the running game's save, in its data folder, as the game writes one.
void PutAsTheSave(const sDBGameWorld& world);

/// The ways from state to state of the story machines of the place that is loaded, by their custom ids.
using StoryWays = std::map<int, std::set<std::pair<int, int>>>;
StoryWays WaysOfTheStoriesHere();

/// Where the story of two saves differs, a line for each: the tasks taken and done, the state of each story machine,
/// the buildings on their plots, the workers, the places won, what the heroine wears and the maps and story items that
/// she carries. The rest (where everyone stands, hit points, hunger, the clock, what lies in the bag) is left out. A
/// machine looks twice a second whether the task that it waits on is done, so a save made as the task ends may hold it
/// a step behind, which it takes once loaded: of the machines in `ways`, one a single way apart in the two saves
/// stands where it should.
std::vector<std::string> StoryDifferences(const sDBGameWorld& expected, const sDBGameWorld& actual,
                                          const StoryWays& ways = {});

#pragma once

#include <cstdint>

namespace engine {

/// A unique id. It converts to and from no number, so it cannot be mistaken for a config id or a custom id.
enum class Uid : std::uint64_t { None = 0 };

/// An id that this game has not given out before.
Uid NewUid();

}  // namespace engine

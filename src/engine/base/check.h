#pragma once

#include <source_location>

namespace engine::detail {

/// Writes the error line of a check that does not hold, and gives false.
bool CheckFailed(const char* szCondition, std::source_location where);

}  // namespace engine::detail

/// `SHELTER_CHECK(condition)` holds what can only be false through a fault of the code: a part that its template
/// always carries, an index that the caller has already bounded, a state that an earlier call must have set. Never use
/// it for data that may legitimately be absent or bad (a row, an asset, a save, a peer's message): those are guards.
///
/// It gives the condition, so that the guard behind it still holds in every build: `if (!SHELTER_CHECK(pPart))
/// return;`. In every build but the release one (dev and the sanitizers') a check that does not hold also writes an
/// error line naming the condition, file, line and function, which fails the test that met it; the release build only
/// tests.
#ifdef NDEBUG
#define SHELTER_CHECK(condition) (static_cast<bool>(condition))
#else
#define SHELTER_CHECK(condition) \
    (static_cast<bool>(condition) || ::engine::detail::CheckFailed(#condition, std::source_location::current()))
#endif

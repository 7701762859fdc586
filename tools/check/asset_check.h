#pragma once

#include <string>
#include <vector>

namespace check {

/// Each is "file:line: reason", as an engine::ContentError words it.
using Faults = std::vector<std::string>;

/// Decodes every asset of the running engine's content, and builds every template and scene without running a hook.
/// A fault of a template is found again in everything that builds on it, but is listed once.
Faults CheckAssets();

}  // namespace check

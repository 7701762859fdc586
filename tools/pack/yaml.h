#pragma once

#include <string>
#include <string_view>

#include "engine/base/value.h"

/// Parses YAML text, giving every value its place in `file`. Bad syntax and a repeated key throw a ContentError.
engine::Value ParseYaml(std::string_view text, std::string file);

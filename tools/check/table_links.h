#pragma once

#include <span>
#include <string_view>

#include "data/config_type.h"

namespace check {

/// A column whose cells name rows of another table: one id, a list of ids, or entries that begin with an id.
struct TableLink {
    eGameConfigType from;
    /// A name that ends in "_" stands for a numbered family.
    std::string_view column;
    eGameConfigType to;
    /// When given, the link holds only in the rows whose kind, in `kindColumn`, is one of this "+" list.
    std::string_view kinds = {};
    std::string_view kindColumn = "Type";
};

/// In place of a table: the cell names texts.
inline constexpr eGameConfigType kTexts = eGameConfigType::End;

std::span<const TableLink> TableLinks();

}  // namespace check

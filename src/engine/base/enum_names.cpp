#include "engine/base/enum_names.h"

#include "engine/base/strings.h"

namespace engine {

// The signature ends in "[Values = <Season::Spring, (Season)1, Season::Autumn>]"; a cast is a value without a name.
std::vector<std::string> detail::ReadEnumSpelling(std::string_view signature) {
    const auto first = signature.find('<') + 1;
    std::vector<std::string> names = Split(signature.substr(first, signature.rfind('>') - first), ',');
    for (std::string& name : names) {
        const auto mark = name.find_last_of(":) ");
        if (mark != name.npos) name = name[mark] == ')' ? "" : name.substr(mark + 1);
    }
    return names;
}

}  // namespace engine

/*
 * Converts the tree that yaml-cpp parses into Values that know their file and line. Convert works
 * down the tree recursively, and the Values of one file share a single copy of its name.
 */
#include "pack/yaml.h"

#include <yaml-cpp/yaml.h>

using engine::Value;

namespace {

using FileName = std::shared_ptr<const std::string>;

Value Convert(const YAML::Node& node, const FileName& file) {
    Value value = node.IsScalar()     ? Value(node.Scalar())
                  : node.IsSequence() ? Value(Value::Kind::List)
                  : node.IsMap()      ? Value(Value::Kind::Map)
                                      : Value();
    // yaml-cpp counts lines from 0.
    value.place = {file, node.Mark().line + 1};
    for (const auto& item : node) {
        if (node.IsSequence()) {
            value.Append(Convert(item, file));
            continue;
        }
        Value entry = Convert(item.second, file);
        // Points at the key, since a nested value can begin on a later line.
        entry.place.line = item.first.Mark().line + 1;
        const std::string& key = item.first.Scalar();
        // yaml-cpp itself lets a repeated key pass, so it is caught here.
        if (value.Find(key)) entry.Fail(fmt::format("\"{}\" is given twice", key));
        value.Set(key, std::move(entry));
    }
    return value;
}

}  // namespace

Value ParseYaml(std::string_view text, std::string file) {
    const auto name = std::make_shared<const std::string>(std::move(file));
    try {
        return Convert(YAML::Load(std::string(text)), name);
    } catch (const YAML::Exception& failure) {
        throw engine::ContentError({name, failure.mark.line + 1}, failure.msg);
    }
}

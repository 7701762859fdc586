/*
 * Fills and reads the tables that tie names in content to classes, decoders, layers and id checks,
 * and runs the steps kept for each phase. A repeated name replaces the earlier entry, except for
 * classes, where a clash throws; steps pile up instead. Lookups by name build no temporary string,
 * as the maps compare with std::less<>.
 */
#include "engine/scene/registry.h"

#include "engine/base/globals.h"
#include "engine/base/strings.h"

namespace engine {

Registry& Registry::Shared() {
    return Global<Registry>();
}

void Registry::AddClass(const ClassInfo& info) {
    // An existing entry stays and is handed back by emplace, so adding the same ClassInfo twice
    // passes and only a different one under that name throws.
    if (classes_.emplace(info.name, &info).first->second != &info) {
        throw std::logic_error("two classes are named " + info.name);
    }
}

void Registry::AddAssetKind(std::string ending, AssetDecoder decoder) {
    decoders_[std::move(ending)] = decoder;
}

void Registry::AddLayer(std::string name, int layer) {
    layers_[std::move(name)] = layer;
}

void Registry::AddIdKind(std::string kind, std::function<bool(const Value&)> exists) {
    idKinds_[std::move(kind)] = std::move(exists);
}

void Registry::AddStep(Phase phase, std::function<void()> step) {
    steps_[phase].push_back(std::move(step));
}

std::vector<const ClassInfo*> Registry::Classes() const {
    std::vector<const ClassInfo*> all;
    all.reserve(classes_.size());
    for (const auto& [name, info] : classes_) all.push_back(info);
    return all;
}

const ClassInfo* Registry::FindClass(std::string_view name) const {
    const auto found = classes_.find(name);
    return found == classes_.end() ? nullptr : found->second;
}

const ClassInfo* Registry::FindClass(const std::type_info& type) const {
    return FindClass(TypeName(type));
}

AssetDecoder Registry::FindDecoder(std::string_view key) const {
    // "ui/icon.big.png" looks up ".png". Without a dot rfind gives npos, which min cuts to the
    // key's size, as substr would throw past the end.
    const auto found = decoders_.find(key.substr(std::min(key.rfind('.'), key.size())));
    return found == decoders_.end() ? nullptr : found->second;
}

std::optional<int> Registry::FindLayer(std::string_view name) const {
    const auto found = layers_.find(name);
    return found == layers_.end() ? std::nullopt : std::optional(found->second);
}

bool Registry::IdExists(std::string_view kind, const Value& id) const {
    const auto found = idKinds_.find(kind);
    return found == idKinds_.end() || found->second(id);
}

void Registry::RunSteps(Phase phase) const {
    const auto found = steps_.find(phase);
    if (found == steps_.end()) return;
    // A step must not add another to this phase: push_back may move the list being walked.
    for (const auto& step : found->second) Guarded(nullptr, step);
}

int LayerOf(std::string_view name) {
    if (const auto layer = Registry::Shared().FindLayer(name)) return *layer;
    throw std::logic_error(fmt::format("there is no layer \"{}\"", name));
}

}  // namespace engine

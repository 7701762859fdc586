#pragma once

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

namespace engine {

/// A small map that keeps the order of first insertion, also when a value is replaced. Keys need only `==`, and lookup
/// is linear. Like a vector, it moves its entries when it changes: walk a copy where callbacks may change it.
template <class Key, class Mapped>
class OrderedMap {
public:
    using value_type = std::pair<Key, Mapped>;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& [key, value] : entries) (*this)[key] = value;
    }

    /// The key's value, or null.
    const Mapped* Find(const Key& key) const {
        for (const auto& entry : entries_) {
            if (entry.first == key) return &entry.second;
        }
        return nullptr;
    }
    Mapped* Find(const Key& key) { return const_cast<Mapped*>(std::as_const(*this).Find(key)); }
    /// A copy of the key's value, or of `fallback` when the key is missing.
    Mapped GetOr(const Key& key, Mapped fallback = {}) const {
        const Mapped* value = Find(key);
        return value ? *value : fallback;
    }
    /// A missing key is added at the end with a value-initialised value.
    Mapped& operator[](const Key& key) {
        Mapped* value = Find(key);
        return value ? *value : entries_.emplace_back(key, Mapped()).second;
    }

    bool contains(const Key& key) const { return Find(key) != nullptr; }
    /// Whether the key was there; the others keep their order.
    bool erase(const Key& key) {
        return EraseIf([&](const value_type& entry) { return entry.first == key; }) > 0;
    }
    template <class Predicate>
    std::size_t EraseIf(Predicate predicate) {
        return std::erase_if(entries_, predicate);
    }
    void clear() { entries_.clear(); }

    /// The entries in order of first insertion; iterators go stale when the map changes.
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    bool operator==(const OrderedMap&) const = default;

private:
    std::vector<value_type> entries_;
};

}  // namespace engine

// A map that keeps at most `capacity` entries and drops the one used longest ago. Textures of
// sprites and labels live in these, so a screen that keeps changing its numbers does not grow
// video memory without bound.
#pragma once

#include <cstddef>
#include <list>
#include <unordered_map>
#include <utility>

namespace platform::sdl {

template <typename Key, typename Value, typename Hash = std::hash<Key>>
class LruCache {
public:
    explicit LruCache(std::size_t capacity) : capacity_(capacity ? capacity : 1) {}

    // The value under `key`, now the most recently used; nullptr when absent.
    Value* find(const Key& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        order_.splice(order_.begin(), order_, it->second);
        return &it->second->second;
    }

    // Stores `value` under `key` (replacing any older one) and drops the oldest entries beyond
    // the capacity. The returned pointer stays valid until that entry is dropped.
    Value& put(const Key& key, Value value) {
        auto it = index_.find(key);
        if (it != index_.end()) {
            it->second->second = std::move(value);
            order_.splice(order_.begin(), order_, it->second);
            return it->second->second;
        }
        order_.emplace_front(key, std::move(value));
        index_.emplace(key, order_.begin());
        while (order_.size() > capacity_) {
            index_.erase(order_.back().first);
            order_.pop_back();
        }
        return order_.front().second;
    }

    // Drops the entry under `key`, if any.
    void erase(const Key& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return;
        order_.erase(it->second);
        index_.erase(it);
    }

    template <typename Visit>
    void forEach(Visit visit) const {
        for (const auto& entry : order_) visit(entry.second);
    }

    // Drops every entry whose value `drop` answers true for.
    template <typename Drop>
    void eraseIf(Drop drop) {
        for (auto it = order_.begin(); it != order_.end();) {
            if (drop(it->second)) {
                index_.erase(it->first);
                it = order_.erase(it);
            } else {
                ++it;
            }
        }
    }

    void clear() {
        index_.clear();
        order_.clear();
    }
    std::size_t size() const { return order_.size(); }
    std::size_t capacity() const { return capacity_; }

private:
    std::size_t capacity_;
    std::list<std::pair<Key, Value>> order_;  // most recently used first
    std::unordered_map<Key, typename std::list<std::pair<Key, Value>>::iterator, Hash> index_;
};

}  // namespace platform::sdl

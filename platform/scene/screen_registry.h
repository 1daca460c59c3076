// Screens by name: each name has a builder that fills the screen's root with its objects.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform {

class GameObject;

class ScreenRegistry {
public:
    using Builder = std::function<void(GameObject& screenRoot)>;

    void add(std::string name, Builder build) { builders_[std::move(name)] = std::move(build); }
    bool has(const std::string& name) const { return builders_.count(name) != 0; }
    const Builder* find(const std::string& name) const {
        auto it = builders_.find(name);
        return it == builders_.end() ? nullptr : &it->second;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto& [n, b] : builders_) out.push_back(n);
        return out;
    }

private:
    std::map<std::string, Builder> builders_;
};

}  // namespace platform

#include "platform/input.h"

#include <algorithm>

namespace orrin {

namespace {
bool has(const std::vector<std::string>& v, std::string_view k) { return std::find(v.begin(), v.end(), k) != v.end(); }
}  // namespace

bool Input::keyDown(std::string_view k) const { return has(down_, k); }
bool Input::keyUp(std::string_view k) const { return has(up_, k); }
bool Input::key(std::string_view k) const { return has(held_, k); }

void Input::sample() {
    down_.swap(queuedDown_);
    queuedDown_.clear();
    up_.swap(queuedUp_);
    queuedUp_.clear();
    for (const auto& k : down_)
        if (!has(held_, k)) held_.push_back(k);
    for (const auto& k : up_) std::erase(held_, k);
    look_ = queuedLook_;
    queuedLook_ = {};
}

}  // namespace orrin

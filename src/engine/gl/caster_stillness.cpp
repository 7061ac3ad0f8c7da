/*
 * Reports a renderer as still once its model matrix has repeated kSettleFrames times in a row;
 * endFrame forgets renderers not observed in the current frame.
 */
#include "engine/gl/caster_stillness.h"

namespace orrin {

bool CasterStillness::observe(const Renderer* r, const Mat4& model) {
    auto [it, added] = tracks_.try_emplace(r);
    Track& t = it->second;
    t.seen = frame_;
    if (added || !(t.model == model)) {
        t.model = model;
        t.unchanged = 0;
        return false;
    }
    // Stopping at the limit keeps the count from overflowing.
    if (t.unchanged < kSettleFrames) ++t.unchanged;
    return t.unchanged >= kSettleFrames;
}

void CasterStillness::endFrame() {
    // A renderer that comes back later starts settling again.
    std::erase_if(tracks_, [this](const auto& entry) { return entry.second.seen != frame_; });
}

}  // namespace orrin

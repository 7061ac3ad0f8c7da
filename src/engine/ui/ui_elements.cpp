/*
 * Flattens the live game objects into a list of interface elements in drawing order, and finds
 * which of them a pointer hits. collectElements visits parents before their children, addObject
 * works out one placement for all of an object's components, and addIf appends those of a known
 * kind that are not clipped away. pointerTarget walks the same list backwards, so the element
 * painted last is hit first. The track functions reduce a slider's rect to a line and a pointer
 * position to a fraction along it.
 */
#include "engine/ui/ui_elements.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "platform/runtime.h"
#include "platform/ui.h"

namespace orrin {

namespace {

// Only the mask that the search finds counts: if it is disabled there is no clip at all, and masks
// further up are neither tried nor intersected.
std::optional<PixelRect> clipOf(const GameObject& o, const ScreenLayout& layout) {
    const RectMask* mask = o.getComponentInParent<RectMask>();
    if (!mask || !mask->enabled()) return std::nullopt;
    return layout.place(mask->rect);
}

ScrollRect* scrollerOf(const GameObject& o) {
    ScrollRect* window = o.getComponentInParent<ScrollRect>();
    return window && window->enabled() ? window : nullptr;
}

// Where an object's elements go: their window and its scroller, their layer, and how
// far they move down to clear the top inset.
struct Placement {
    std::optional<PixelRect> clip;
    ScrollRect* scroller = nullptr;
    int layer = 0;
    float drop = 0;  // reference pixels
};

Placement placementOf(const GameObject& o, const ScreenLayout& layout, const ScreenInsets& insets) {
    Placement p;
    p.clip = clipOf(o, layout);
    p.scroller = scrollerOf(o);
    if (const SortingLayer* l = o.getComponentInParent<SortingLayer>(); l && l->enabled()) p.layer = l->order;
    // A negative inset counts as 0, so rows can move down but not up.
    if (const SafeAreaTop* s = o.getComponentInParent<SafeAreaTop>(); s && s->enabled()) p.drop = std::max(insets.top, 0.0f);
    return p;
}

// True means the component is a T, not that it was added: one culled by its window also returns
// true, which ends the chain of attempts in addObject.
template <class T>
bool addIf(Component& c, UiElement::Kind kind, const ScreenLayout& layout, const Placement& p, std::vector<UiElement>& out) {
    auto* t = dynamic_cast<T*>(&c);
    if (!t) return false;
    UiRect rect = t->rect;
    // Reference y runs up, so subtracting moves the element down: y 600 with a drop of 50 becomes
    // 550. This changes a copy, and the component keeps its own rect.
    rect.position.y -= p.drop;
    const PixelRect r = layout.place(rect);
    const std::optional<PixelRect>& clip = p.clip;
    // Wholly outside its window it is neither drawn nor pointed at.
    if (clip && (r.x1 <= clip->x0 || r.x0 >= clip->x1 || r.y1 <= clip->y0 || r.y0 >= clip->y1)) return true;
    // A partly hidden element keeps its full rect, with the clip beside it, so handle and track
    // positions do not shift at the window's edge.
    out.push_back({kind, t, r, clip, p.scroller, layout.scale, p.layer});
    return true;
}

void addObject(const GameObject& o, const ScreenLayout& layout, const ScreenInsets& insets, std::vector<UiElement>& out) {
    const Placement p = placementOf(o, layout, insets);
    for (const auto& c : o.components()) {
        if (c->isDestroyed() || !c->enabled()) continue;
        addIf<Image>(*c, UiElement::Kind::Image, layout, p, out) ||
            addIf<Text>(*c, UiElement::Kind::Text, layout, p, out) ||
            addIf<Button>(*c, UiElement::Kind::Button, layout, p, out) ||
            addIf<Slider>(*c, UiElement::Kind::Slider, layout, p, out) ||
            addIf<Scrollbar>(*c, UiElement::Kind::Scrollbar, layout, p, out) ||
            addIf<ScrollRect>(*c, UiElement::Kind::ScrollArea, layout, p, out);
    }
}

}  // namespace

// Creation order, except that a child met before its parent waits for it: objects created as child
// C, parent P, then Q come out as P, C, Q.
std::vector<UiElement> collectElements(const Runtime& rt, const ScreenLayout& layout) {
    std::vector<UiElement> out;
    std::unordered_set<const GameObject*> placed;
    std::unordered_map<const GameObject*, std::vector<const GameObject*>> waiting;  // by parent not yet placed
    auto place = [&](auto& self, const GameObject* o) -> void {
        placed.insert(o);
        addObject(*o, layout, rt.screenInsets, out);
        auto it = waiting.find(o);
        if (it == waiting.end()) return;
        // Taken out of the map before the recursion, which erases entries from the same map; what
        // remains at the end is then just the children whose parent was not placed.
        const std::vector<const GameObject*> children = std::move(it->second);
        waiting.erase(it);
        for (const GameObject* child : children) self(self, child);
    };
    for (const GameObject* o : rt.allObjects()) {
        if (o->isDestroyed() || !o->activeInHierarchy()) continue;
        const GameObject* parent = o->transform().parent();
        if (parent && !placed.count(parent))
            waiting[parent].push_back(o);  // a parent created after its child
        else
            place(place, o);
    }
    // Parents that never came (not live any more) release their children in order.
    for (auto& [parent, children] : waiting)
        for (const GameObject* child : children) addObject(*child, layout, rt.screenInsets, out);
    // The sort must be stable to keep parents before children within a layer: A(1), B(0), C(1)
    // becomes B, A, C.
    std::stable_sort(out.begin(), out.end(), [](const UiElement& a, const UiElement& b) { return a.layer < b.layer; });
    return out;
}

// The result points into the given vector, so it must not outlive it or any change to it. Null
// means that nothing catches the pointer.
const UiElement* pointerTarget(const std::vector<UiElement>& elements, float x, float y) {
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        if (it->kind != UiElement::Kind::Image && it->kind != UiElement::Kind::Text && it->rect.contains(x, y) &&
            (!it->clip || it->clip->contains(x, y)))
            return &*it;
    return nullptr;
}

// A 200 by 20 rect at x 0 with inset 9 runs from 9 to 191. Pixel y runs down, so a vertical track
// starts at the larger y; a square counts as horizontal.
Track trackOf(const PixelRect& r, float inset) {
    Track t;
    t.vertical = r.height() > r.width();
    if (t.vertical) {
        t.start = r.y1 - inset;
        t.end = r.y0 + inset;
        t.cross = (r.x0 + r.x1) / 2;
        t.thickness = r.width();
    } else {
        t.start = r.x0 + inset;
        t.end = r.x1 - inset;
        t.cross = (r.y0 + r.y1) / 2;
        t.thickness = r.height();
    }
    return t;
}

// The signed length serves both directions: from 291 up to 109, y 200 gives -91 / -182 = 0.5. A
// track without length would divide by zero, so it returns 0.
float trackFraction(const Track& t, float x, float y) {
    if (t.start == t.end) return 0;
    return std::clamp(((t.vertical ? y : x) - t.start) / (t.end - t.start), 0.0f, 1.0f);
}

// Less than half the shorter side, so the two insets cannot meet in a rect with any area: 20
// pixels high gives 9.
float sliderInset(const PixelRect& r) { return std::min(r.width(), r.height()) * 0.45f; }

}  // namespace orrin

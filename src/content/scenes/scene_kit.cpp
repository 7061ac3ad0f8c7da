/*
 * Makes scene objects and interface pieces in layers: objectAt, picture and label go through
 * object, and tapArea goes through picture. Each maker returns a reference to what it just made,
 * so the caller can set further fields on it. Rectangles are stored as given, with no offset
 * worked out from the parent's.
 */
#include "content/scenes/scene_kit.h"

namespace orrin::content::kit {

GameObject& object(Runtime& rt, std::string name, GameObject* parent, bool active) {
    GameObject& o = rt.createObject(std::move(name), parent);
    if (!active) o.setActive(false);
    return o;
}

GameObject& objectAt(Runtime& rt, std::string name, GameObject* parent, Vec3 position, float yawDegrees) {
    GameObject& o = object(rt, std::move(name), parent);
    o.transform().setPositionAndRotation(position, Quat::euler({0, yawDegrees, 0}));
    return o;
}

Image& picture(Runtime& rt, std::string name, GameObject& parent, UiRect rect, std::string sprite, Color color) {
    Image& image = object(rt, std::move(name), &parent).addComponent<Image>();
    image.sprite = std::move(sprite);
    image.color = color;
    image.rect = rect;
    return image;
}

Text& label(Runtime& rt, std::string name, GameObject& parent, std::string text, UiRect rect, int size, Text::Align align,
            Color color) {
    Text& t = object(rt, std::move(name), &parent).addComponent<Text>();
    t.text = std::move(text);
    t.rect = rect;
    t.fontSize = size;
    t.alignment = align;
    t.color = color;
    return t;
}

Button& tapArea(Runtime& rt, std::string name, GameObject& parent, UiRect rect, Color face, Component& target,
                const std::string& op) {
    // Image and Button share one object and one rectangle, so the area drawn is the area bound to
    // `op`; the empty sprite name gives the plain face.
    Image& image = picture(rt, std::move(name), parent, rect, {}, face);
    Button& button = image.gameObject().addComponent<Button>();
    button.rect = rect;
    button.bind(target, op);
    return button;
}

}  // namespace orrin::content::kit

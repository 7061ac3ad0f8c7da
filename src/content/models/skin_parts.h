#pragma once
// Keeps the fur parts of an animal in the material of its body renderer, so a look
// given to the body (the thermal view swaps it) covers the whole animal. Horns, tusks
// and antlers keep their own material: they are cold.
#include <vector>

#include "platform/render.h"

namespace orrin::content::models {

class SkinParts : public Component {
public:
    Ref<Renderer> body;
    std::vector<Ref<Renderer>> parts;

    void lateUpdate() override;

private:
    MaterialRef shown_;  // what the parts were last given
};

}  // namespace orrin::content::models

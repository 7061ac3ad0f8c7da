#pragma once
// "FullScrenInstertitial": the full-screen house ad, loaded on top of the current
// scene: a dark backdrop, the picture (a tap opens its store page) and a close button.
#include "platform/runtime.h"

namespace orrin::content {

void buildHouseAdScene(Runtime& rt, Scene& scene);

}  // namespace orrin::content

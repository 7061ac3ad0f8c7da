/*
 * Registers two small scenes that differ in whether they build the menu backdrop, and loads one
 * after the other in the same runtime. The first load must give a sky, a ground and two idling
 * animals in front of the camera; the second must leave nothing of them behind.
 */
#include "content/models/backdrop.h"

#include <gtest/gtest.h>

#include "content/models/animals.h"
#include "content/models/backdrop.h"
#include "platform/animation.h"
#include "platform/runtime.h"
#include "platform/ui.h"

namespace orrin::content::models {
namespace {

TEST(MenuBackdrop, AMenuShowsIdlingAnimalsByALakeInTheMiddleOfTheView) {
    Runtime rt;
    auto scene = [](bool backdrop) {
        // The flag is captured by value because this builder runs at load time, after the outer
        // lambda has returned.
        return [backdrop](Runtime& r, Scene&) {
            GameObject& camera = r.createObject("Main Camera");
            camera.addComponent<Camera>();
            if (backdrop) buildMenuBackdrop(r, camera, "Main menu");
        };
    };
    rt.registerScene({"Menu", scene(true), nullptr});
    rt.registerScene({"Bare", scene(false), nullptr});
    rt.loadSceneNow("Menu");
    for (int k = 0; k < 3; ++k) rt.frame(1.0 / 30);
    ASSERT_TRUE(rt.renderSettings.skybox);
    ASSERT_NE(rt.find("BackdropGround"), nullptr);

    const Camera* camera = rt.find("Main Camera")->getComponent<Camera>();
    int animals = 0;
    for (Animation* a : rt.findObjectsOfType<Animation>()) {
        ++animals;
        EXPECT_TRUE(a->isPlaying("Idle"));
        const Vec3 to = a->transform().position() - camera->transform().position();
        // A dot product above 0.8 keeps the animal within about 37 degrees of the line of sight.
        EXPECT_GT(Vec3::dot(to.normalized(), camera->transform().forward()), 0.8f);  // in the middle of the view
        EXPECT_LT(to.length(), 60);
        EXPECT_EQ(a->gameObject().layer(), kAnimalLayer);
    }
    EXPECT_EQ(animals, 2);

    rt.loadSceneNow("Bare");  // the backdrop goes with its scene
    EXPECT_EQ(rt.find("BackdropGround"), nullptr);
    EXPECT_TRUE(rt.findObjectsOfType<Animation>().empty());
}

}  // namespace
}  // namespace orrin::content::models

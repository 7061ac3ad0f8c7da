#pragma once
// The aim probe on the view camera: colours the crosshair green over a hit zone
// (red otherwise), shows the zone and the range of the animal under it, and
// outlines the animal. A ray into the sky clears the aim as an untagged hit does.
#include <vector>

#include "platform/bullet_time.h"
#include "platform/ui.h"

namespace orrin {

class camRAy : public ActionPreset {
public:
    static constexpr unsigned kLayerMask = 0xD3FFFFEBu;  // all but 2, 4, 26, 27 and 29
    static constexpr float kRange = 2000;

    Ref<Image> simpleAim;
    bool rayOk = false;
    Ref<Text> showDistance;
    Ref<Text> BodyDetectiontext;
    float dist = 0;
    std::vector<Ref<GameObject>> head, body;
    Ref<HitReceiver> bullet;

    static camRAy& instance(Runtime& rt);

    void update() override;
    void FirstDetected(BulletFlight& b, HitReceiver& target, Vec3 point) override;

    // "153M" for 152.6 units.
    static std::string rangeText(float range);

private:
    void clearAim();
    void setAim(bool green);
};

}  // namespace orrin

/*
 * Turns a species' body plan into meshes, materials, clips and hit zones, and assembles them as
 * templates. The path starts in model(), which has buildModel() fill a flat list of parts on first
 * request and keeps the result under the species' name. buildTemplate() and deadBodies() then both
 * walk that list through buildParts(), so living and dead animals share meshes and clips. Living
 * ones also get a DamageManager, hit zones and an outline. Object names tie it together: the clips
 * find their parts by path, so a part renamed in one place must be renamed in the rig too.
 */
#include "content/models/animals.h"

#include <cmath>
#include <vector>

#include "content/models/animal_clips.h"
#include "content/models/animal_species.h"
#include "content/models/effects.h"
#include "content/models/materials.h"
#include "content/models/mesh_builder.h"
#include "content/models/skin_parts.h"
#include "content/art/sound_list.h"
#include "platform/animation.h"
#include "platform/physics.h"
#include "shooting/damage_manager.h"
#include "shooting/enimation_on_off.h"
#include "shooting/hit_zones.h"

namespace orrin::content::models {

namespace {

// Placement in a parent's space, angles in degrees. With the defaults it only moves.
Mat4 at(Vec3 position, Vec3 euler = {}, Vec3 scale = Vec3::one()) { return Mat4::trs(position, Quat::euler(euler), scale); }
Color grey(float v) { return {v, v, v, 1}; }
// Cylinders and cones stand along +y; these turn them.
constexpr Vec3 kAlongForward{90, 0, 0};
// Turning +y by 90 degrees about x gives +z, so -90 gives -z and 180 gives -y. The start of the
// cylinder stays at the origin in each case.
constexpr Vec3 kAlongBack{-90, 0, 0};
constexpr Vec3 kAlongDown{180, 0, 0};

// Darker towards the top: a back and a belly of one coat.
void shadeByHeight(Mesh& m, float backShade) {
    // The bounds start inverted so the first vertex sets both. An empty mesh leaves them so and
    // has nothing to shade.
    float lo = 1e9f, hi = -1e9f;
    for (const Vec3& p : m.vertices) {
        lo = std::min(lo, p.y);
        hi = std::max(hi, p.y);
    }
    for (std::size_t i = 0; i < m.vertices.size(); ++i) {
        // 0 at the lowest vertex, 1 at the highest. A flat mesh takes 0 and keeps its colours,
        // which also avoids dividing by zero.
        const float t = hi > lo ? (m.vertices[i].y - lo) / (hi - lo) : 0;
        const Color c = m.colors[i];
        // With a backShade of 0.7 the belly keeps its full colour, mid-height gets 0.85 of it and
        // the top 0.7. Alpha is left alone.
        const float f = mathf::lerp(1, backShade, t);
        m.colors[i] = {c.r * f, c.g * f, c.b * f, c.a};
    }
}

}  // namespace

// What one species needs, built once and read by each template of it. The parts form a tree stored
// as a list: a parent comes before its children, because buildParts() looks up the parent's object
// among those already made.
struct AnimalKit::Model {
    struct Part {
        std::string name;
        int parent = -1;  // index of an earlier part; -1: the body
        Vec3 position, euler;
        MeshRef mesh;
        bool fur = true;  // follows the body's material
    };
    MaterialRef skin, horn, glow;
    // One small ellipsoid serves as the glow of heart, lungs and brain alike.
    MeshRef torso, highlight;
    std::vector<Part> parts;
    std::vector<AnimationClipRef> clips;
    Vec3 bodyPosition;
    Vec3 heart, lungs, brain;  // organ zones in the root's space
    Vec3 brainInHead;          // the brain in the head's space, which it follows
    // Kept so that addHitZones() can size the colliders from the same measures as the meshes.
    SpeciesShape shape{};

    // The returned index is what a child passes as its parent, so parts may be appended but not
    // reordered or removed.
    int add(Part p) {
        parts.push_back(std::move(p));
        return static_cast<int>(parts.size()) - 1;
    }
};

namespace {

using Model = AnimalKit::Model;

// Adds the parts of one plan to `m`. It holds references, so plan, name and model must outlive it;
// buildModel() keeps all of them for the whole build.
struct Builder {
    const SpeciesShape& s;
    const std::string& species;
    Model& m;
    bool striped() const { return (s.extras & kStripes) != 0; }

    // `bands` swaps the texture axes, and only on striped species; legs and neck ask for it, the
    // torso does not. The mesh is named by species and part, as parts of different animals share
    // their short names.
    MeshRef mesh(Mesh mesh, const std::string& part, bool bands = false) {
        if (bands && striped()) swapUv(mesh);
        return finish(std::move(mesh), species + part);
    }

    // Each leg's origin is its hip and each lower leg's its knee, with the mesh hanging below, so
    // that the clips' rotations swing them about the joint. `bodyY` is the height of the body's
    // centre above the ground.
    void legs(float bodyY, const Quat& tilt) {
        static const char* const kNames[] = {"LegFL", "LegFR", "LegBL", "LegBR"};
        for (int leg = 0; leg < 4; ++leg) {
            const float side = leg % 2 == 0 ? -1.0f : 1.0f;
            const float end = leg < 2 ? 0.34f : -0.34f;
            const Vec3 pivot = tilt * Vec3{side * s.width * 0.3f, -0.3f * s.girth, end * s.length};
            // The pivot is relative to the body's centre, so adding bodyY gives the hip's height.
            // With legLength 1 and girth 1, bodyY is 1.3 and the pivot -0.3, which leaves 1.0. An
            // upright tilt lifts the front pivots, and the front legs grow by as much to still
            // reach the ground.
            const float total = bodyY + pivot.y;  // down to the ground
            // The lower leg takes the remainder, so the two add up to the hip's height: 0.52 and
            // 0.48 of a 1.0 leg.
            const float upper = total * 0.52f, lower = total - upper;
            const float r = s.legRadius * (leg < 2 && (s.extras & kUpright) ? 1.25f : 1.0f);
            Mesh top;
            append(top, cylinder(r, r * 1.45f, upper, 6), at({0, -upper, 0}));
            Mesh bottom;
            // Its upper radius equals the lower radius of the part above, so the two meet at the
            // knee without a step.
            append(bottom, cylinder(r * 0.8f, r, lower, 6), at({0, -lower, 0}));
            // Dark hooves and paws: the foot's ring fades up the shin.
            for (std::size_t v = 0; v < bottom.vertices.size(); ++v)
                if (bottom.vertices[v].y < -0.99f * lower) bottom.colors[v] = grey(0.3f);
            // All four lower legs are objects called "LowerLeg" and are told apart by their
            // parent's name in the clip paths; their meshes need the leg's name in front to
            // differ.
            const int u = m.add({kNames[leg], -1, pivot, {}, mesh(std::move(top), kNames[leg], true)});
            m.add({"LowerLeg", u, {0, -upper, 0}, {}, mesh(std::move(bottom), std::string(kNames[leg]) + "Lower", true)});
        }
    }

    // Returns the head's index; the neck's can be read from the head's parent. Neck and head both
    // point along +z in their own space.
    int neckAndHead(const Vec3& base, Vec3 neckEuler, Vec3 headEuler) {
        Mesh neck;
        append(neck, cylinder(s.neckRadius, s.neckRadius * 0.8f, s.neckLength + s.neckRadius, 6),
               at({0, 0, -s.neckRadius * 0.5f}, kAlongForward));
        // The cylinder overlaps both joints by half its radius, so no gap opens as they bend: a
        // neck 1 long with radius 0.2 runs from -0.1 to 1.1.
        const int n = m.add({"Neck", -1, base, neckEuler, mesh(std::move(neck), "Neck", true)});
        Mesh head;
        const float hr = s.headRadius, hl = s.headLength;
        append(head, ellipsoid({hr, hr * 0.95f, hl * 0.5f}, 8, 5), at({0, 0, hl * 0.3f}));
        // An animal with a trunk gets no muzzle; headExtras() hangs the trunk there instead.
        if (!(s.extras & kTrunk) && s.snout > 0) {
            // Comparing with a string_view compares the text; two plain char pointers would
            // compare addresses.
            const float wide = s.name == std::string_view("Hippopotamus") ? 1.5f : 1.0f;
            append(head, cylinder(hr * 0.6f, hr * 0.45f, s.snout, 6), at({0, -hr * 0.25f, hl * 0.65f}, kAlongForward, {wide, 1, 1}),
                   {}, grey(0.9f));
            append(head, ellipsoid({hr * 0.3f * wide, hr * 0.25f, hr * 0.12f}, 5, 3),
                   at({0, -hr * 0.2f, hl * 0.65f + s.snout}), {}, grey(0.3f));
        }
        return m.add({"Head", n, {0, 0, s.neckLength}, headEuler, mesh(std::move(head), "Head")});
    }

    // The ear's origin is its root, so a turn flicks the tip. Big ears are flat flaps hanging
    // below and behind that point; the others are cones squeezed to 0.4 of their depth.
    void ears(int head) {
        const float hr = s.headRadius;
        for (int side = 0; side < 2; ++side) {
            const float x = side == 0 ? -1.0f : 1.0f;
            Mesh ear;
            Vec3 position;
            if (s.extras & kBigEars) {
                append(ear, ellipsoid({0.06f, s.earSize * 0.55f, s.earSize * 0.45f}, 7, 4), at({x * 0.05f, -s.earSize * 0.2f, -s.earSize * 0.3f}));
                position = {x * hr * 0.9f, hr * 0.2f, s.headLength * 0.15f};
            } else {
                append(ear, cylinder(s.earSize * 0.45f, 0, s.earSize, 5), at({}, {}, {1, 1, 0.4f}));
                position = {x * hr * 0.55f, hr * 0.7f, s.headLength * 0.2f};
            }
            m.add({side == 0 ? "EarL" : "EarR", head, position, {0, 0, -x * 20}, mesh(std::move(ear), side == 0 ? "EarL" : "EarR")});
        }
    }

    void headExtras(int head) {
        const float hr = s.headRadius, hl = s.headLength;
        if (s.extras & kTrunk) {
            Mesh trunk;
            append(trunk, cylinder(hr * 0.34f, hr * 0.16f, s.legLength * 0.95f, 6), at({}, kAlongDown));
            m.add({"Trunk", head, {0, -hr * 0.3f, hl * 0.72f}, {-12, 0, 0}, mesh(std::move(trunk), "Trunk")});
        }
        // Turned from upright, 100 degrees points the big tusks forward and slightly down, while
        // 55 degrees points the small ones forward and up. The final `false` gives them the horn
        // material and keeps them out of SkinParts, as it does for horns and antlers below.
        if (s.extras & kTusks) {
            const bool big = (s.extras & kTrunk) != 0;
            Mesh tusks;
            for (float x : {-1.0f, 1.0f})
                append(tusks, cylinder(big ? 0.08f : 0.025f, 0.008f, big ? 0.9f : hr * 0.6f, 5),
                       at({x * hr * 0.35f, 0, 0}, {big ? 100.0f : 55.0f, 0, 0}));
            m.add({"Tusks", head, {0, -hr * 0.45f, hl * (big ? 0.6f : 0.8f)}, {}, mesh(std::move(tusks), "Tusks"), false});
        }
        if (s.extras & kHorns) {
            Mesh horns;
            append(horns, cylinder(hr * 0.32f, 0, hr * 1.6f, 6), at({0, hr * 0.15f, hl * 0.62f + s.snout * 0.5f}, {12, 0, 0}));
            append(horns, cylinder(hr * 0.22f, 0, hr * 0.7f, 6), at({0, hr * 0.35f, hl * 0.45f}));
            m.add({"Horns", head, {}, {}, mesh(std::move(horns), "Horns"), false});
        }
        if (s.extras & kAntlers) {
            Mesh antlers;
            for (float x : {-1.0f, 1.0f}) {
                // The beam's matrix also carries its tines: they are placed in the beam's own
                // space at 0.18, 0.35 and 0.52 along its 0.6 length, so changing the beam's angle
                // moves them with it.
                const Mat4 beam = at({x * hr * 0.5f, hr * 0.8f, hl * 0.15f}, {-20, 0, -x * 30});
                append(antlers, cylinder(0.035f, 0.015f, 0.6f, 3), beam);
                for (int tine = 0; tine < 3; ++tine)
                    append(antlers, cylinder(0.02f, 0.006f, 0.22f, 3),
                           beam * at({0, 0.18f + 0.17f * static_cast<float>(tine), 0}, {45, 0, x * 10}));
            }
            m.add({"Antlers", head, {}, {}, mesh(std::move(antlers), "Antlers"), false});
        }
    }

    // The tail runs from its base along -z, so a negative x angle makes it droop.
    void tail(const Vec3& base, Vec3 euler) {
        Mesh tail;
        if (s.extras & kBushyTail) {
            append(tail, ellipsoid({s.tailRadius * 1.4f, s.tailRadius * 1.4f, s.tailLength * 0.5f}, 6, 4), at({0, 0, -s.tailLength * 0.5f}));
        } else {
            append(tail, cylinder(s.tailRadius, s.tailRadius * 0.5f, s.tailLength, 5), at({}, kAlongBack));
            if (s.extras & kTailTuft)
                append(tail, ellipsoid({s.tailRadius * 2, s.tailRadius * 2, s.tailLength * 0.12f}, 5, 3),
                       at({0, 0, -s.tailLength}), {}, grey(0.35f));
        }
        m.add({"Tail", -1, base, euler, mesh(std::move(tail), "Tail")});
    }
};

// Once the body has rolled onto its side its width stands upright, and half of that is the height
// of its centre.
float lyingHeightOf(const SpeciesShape& s) { return s.width * 0.5f; }

// Parts come first, then the organ positions, then the rig for the clips. The rig repeats the
// names, rest angles and body position used for the parts, since the clips replace a part's pose
// instead of adding to it.
std::unique_ptr<Model> buildModel(const SpeciesShape& s, const std::string& species) {
    auto m = std::make_unique<Model>();
    Builder b{s, species, *m};
    const bool striped = (s.extras & kStripes) != 0;
    m->skin = skinMaterial(species + "Skin", s.coat, striped ? stripeTexture() : nullptr);
    const bool ivory = (s.extras & kTusks) != 0;
    m->horn = worldMaterial(species + "Horn", ivory ? Color::fromBytes(232, 224, 200) : Color::fromBytes(96, 84, 70));
    m->glow = thermalMaterial(species + "OrganGlow");

    // The hips sit 0.3 of the girth below the body's centre, so this height makes an untilted leg
    // exactly legLength long.
    const float bodyY = s.legLength + 0.3f * s.girth;
    m->bodyPosition = {0, bodyY, 0};
    // The tilt goes into the torso mesh and the attachment points, not into the body object's
    // rotation. The clips write that rotation starting from zero and would level an upright chest.
    const Quat tilt = Quat::euler({(s.extras & kUpright) ? -35.0f : 0.0f, 0, 0});  // an upright chest leans back
    const Vec3 tiltEuler{(s.extras & kUpright) ? -35.0f : 0.0f, 0, 0};

    Mesh torso;
    append(torso, ellipsoid({s.width / 2, s.girth / 2, s.length / 2}, 9, 6), at({}, tiltEuler));
    // Shading follows the tilt, so on an upright animal the raised chest counts as the top and
    // gets the darker shade.
    shadeByHeight(torso, s.backShade);
    m->torso = finish(std::move(torso), species + "Torso");

    b.legs(bodyY, tilt);
    const Vec3 neckEuler{-s.neckPitch, 0, 0};
    // Undoes most of the neck's rise so the head looks nearly level: a neck pitch of 40 gives the
    // neck -40 and the head +42, a muzzle 2 degrees below the horizontal.
    const Vec3 headEuler{s.neckPitch * 0.85f + 8, 0, 0};
    const Vec3 neckBase = tilt * Vec3{0, 0.18f * s.girth, 0.4f * s.length};
    const int head = b.neckAndHead(neckBase, neckEuler, headEuler);
    const int neck = m->parts[static_cast<std::size_t>(head)].parent;
    b.ears(head);
    b.headExtras(head);
    if (s.extras & kMane) {
        Mesh mane;
        append(mane, ellipsoid({s.neckRadius * 2.4f, s.neckRadius * 2.5f, s.neckLength * 0.85f}, 9, 6),
               at({0, s.neckRadius * 0.3f, s.neckLength * 0.55f}), {}, grey(0.62f));
        m->add({"Mane", neck, {}, {}, b.mesh(std::move(mane), "Mane")});
    }
    if (s.extras & kNeckMane) {
        Mesh crest;
        append(crest, ellipsoid({s.neckRadius * 0.22f, s.neckRadius * 0.5f, s.neckLength * 0.6f}, 5, 3),
               at({0, s.neckRadius * 0.95f, s.neckLength * 0.45f}), {}, grey(0.2f));
        m->add({"Mane", neck, {}, {}, finish(std::move(crest), species + "Mane")});
    }
    if (s.extras & kBristles) {
        Mesh ridge;
        append(ridge, ellipsoid({s.width * 0.12f, s.girth * 0.16f, s.length * 0.4f}, 6, 4), at({}), {}, grey(0.55f));
        m->add({"Bristles", -1, {0, s.girth * 0.42f, s.length * 0.05f}, {}, finish(std::move(ridge), species + "Bristles")});
    }
    const Vec3 tailBase = tilt * Vec3{0, 0.15f * s.girth, -0.48f * s.length};
    const Vec3 tailEuler{-s.tailDroop, 0, 0};
    // A species without a tail gets neither the part nor, further down, its rig path; an empty
    // path makes the clips skip the curve. Keep both conditions the same.
    if (s.tailLength > 0) b.tail(tailBase, tailEuler);

    // Organs in the root's space; the brain sits in the head at rest.
    const Mat4 body = at(m->bodyPosition);
    m->heart = body.transformPoint(tilt * Vec3{0, -0.12f * s.girth, 0.27f * s.length});
    m->lungs = body.transformPoint(tilt * Vec3{0, 0.05f * s.girth, 0.18f * s.length});
    // The same chain of body, neck and head that buildParts() sets up, at rest. A change to how
    // the head is attached must be made here too.
    const Mat4 headSpace = body * at(neckBase, neckEuler) * at({0, 0, s.neckLength}, headEuler);
    m->brainInHead = {0, s.headRadius * 0.45f, s.headLength * 0.3f};
    m->brain = headSpace.transformPoint(m->brainInHead);
    m->shape = s;
    // An animal of girth 1 gets a radius of 0.12; below a girth of about 0.42 the minimum of 0.05
    // takes over.
    const float organ = std::max(0.05f, s.girth * 0.12f);
    m->highlight = finish(ellipsoid({organ, organ, organ}, 6, 4), species + "Organ");

    AnimalRig rig;
    // Paths start below the root, because the Animation sits on the root itself, and each step
    // must match an object name given in buildParts().
    rig.body = species + "Body";
    rig.neck = rig.body + "/Neck";
    rig.head = rig.neck + "/Head";
    if (s.tailLength > 0) rig.tail = rig.body + "/Tail";
    static const char* const kLegs[] = {"/LegFL", "/LegFR", "/LegBL", "/LegBR"};
    for (int leg = 0; leg < 4; ++leg) {
        rig.legs[leg] = rig.body + kLegs[leg];
        rig.lowerLegs[leg] = rig.legs[leg] + "/LowerLeg";
    }
    rig.ears[0] = rig.head + "/EarL";
    rig.ears[1] = rig.head + "/EarR";
    rig.bodyPosition = m->bodyPosition;
    rig.neckEuler = neckEuler;
    rig.headEuler = headEuler;
    rig.tailEuler = tailEuler;
    rig.legLength = s.legLength;
    rig.lyingHeight = lyingHeightOf(s);
    m->clips = makeAnimalClips(rig);
    return m;
}

// Reaches only the children present at the time of the call, so call it after the parts and zones
// have been added.
void setLayer(GameObject& o, int layer) {
    o.setLayer(layer);
    for (GameObject* c : o.transform().children()) setLayer(*c, layer);
}

}  // namespace

// Constructor and destructor are defined here because the map holds unique_ptrs to Model, which
// the header only declares; destroying them needs the full type.
AnimalKit::AnimalKit() = default;
AnimalKit::~AnimalKit() = default;

// Builds on first use. Entries are not removed, and adding to a map does not move the others, so
// the reference stays good for the kit's lifetime. A name without a plan gets the generic shape
// but is stored under its own name, with its own materials and meshes.
const AnimalKit::Model& AnimalKit::model(const std::string& species) {
    auto it = models_.find(species);
    if (it == models_.end()) {
        const SpeciesShape* shape = findShape(species);
        it = models_.emplace(species, buildModel(shape ? *shape : genericShape(), species)).first;
    }
    return *it->second;
}

MaterialRef AnimalKit::skin(const std::string& species) { return model(species).skin; }

namespace {

// The animal's parts under `root`: the body with its parts, named as the model has
// them. Returns the body object; `head` gets the head part.
GameObject& buildParts(Runtime& rt, GameObject& root, const Model& m, const std::string& species, GameObject*& head) {
    GameObject& bodyObject = rt.createTemplate(species + "Body", &root);
    bodyObject.transform().localPosition = m.bodyPosition;
    SkinnedMeshRenderer& body = bodyObject.addComponent<SkinnedMeshRenderer>();
    body.mesh = m.torso;
    body.setMaterial(m.skin);
    // Lists the torso's renderer and those of the fur parts, leaving out tusks, horns and antlers,
    // which keep their own material.
    SkinParts& skinParts = bodyObject.addComponent<SkinParts>();
    skinParts.body = &body;
    std::vector<GameObject*> made;
    head = nullptr;
    for (const Model::Part& part : m.parts) {
        // `made` runs parallel to m.parts, so a parent's index finds its object. This is why
        // parents must come first in the list.
        GameObject& o = rt.createTemplate(part.name, part.parent < 0 ? &bodyObject : made[static_cast<std::size_t>(part.parent)]);
        o.transform().localPosition = part.position;
        o.transform().localRotation = Quat::euler(part.euler);
        MeshRenderer& r = o.addComponent<MeshRenderer>();
        r.mesh = part.mesh;
        r.setMaterial(part.fur ? m.skin : m.horn);
        if (part.fur) skinParts.parts.emplace_back(&r);
        if (part.name == "Head") head = &o;
        made.push_back(&o);
    }
    return bodyObject;
}

// The brain's share of the head's height, from the top (about an eighth on real animals).
constexpr float kBrainShareOfHead = 0.125f;

// Tags the object and ties its hit component to the animal's root. The caller gets the component
// back to connect it to the DamageManager.
template <class Zone>
Zone& addZone(GameObject& o, GameObject& root, const char* tag) {
    o.setTag(tag);
    Zone& zone = o.addComponent<Zone>();
    zone.root = root;
    return zone;
}

// The hit zones, fixed to the parts they belong to so they follow the walk and the
// fall: the body (rear and middle of the torso), the chest organs in front of it
// reaching out to the coat, the head, and the brain: the top eighth of the skull's
// height over its front, reaching just out of the skull's collider there so that a
// shot at the top and front of the skull strikes it first.
void addHitZones(Runtime& rt, GameObject& root, GameObject& bodyObject, GameObject* head, const Model& m,
                 DamageManager& health) {
    const SpeciesShape& s = m.shape;
    BoxCollider& torso = bodyObject.addComponent<BoxCollider>();
    // The box covers the rear 62% of the torso: centred at -0.19 of the length, it runs from -0.50
    // to +0.12. The chest in front is left to the heart and lung spheres.
    torso.size = {s.width, s.girth, s.length * 0.62f};
    torso.center = {0, 0, -s.length * 0.19f};
    addZone<Hit_Body>(bodyObject, root, "Body").damageManage = health;

    struct Organ {
        const char* name;
        const char* tag;
        Vec3 Model::*position;
        float radius;
    };
    // Half the larger cross-section. With width 0.5 and girth 0.6 it is 0.3, giving spheres of
    // 0.21 for the heart and 0.255 for the lungs.
    const float chest = std::max(s.width, s.girth) * 0.5f;
    const Organ organs[] = {
        {"Heart", "Heart", &Model::heart, chest * 0.7f},
        {"LungAnim", "Lungs", &Model::lungs, chest * 0.85f},
    };
    for (const Organ& organ : organs) {
        GameObject& zone = rt.createTemplate(organ.name, &bodyObject);
        // The organs are stored in the root's space but hang under the body object, so its rest
        // position is taken off again.
        zone.transform().localPosition = m.*organ.position - m.bodyPosition;
        zone.addComponent<SphereCollider>().radius = organ.radius;
        GameObject& glow = rt.createTemplate(std::string(organ.name) + "Highlight", &zone);
        MeshRenderer& r = glow.addComponent<MeshRenderer>();
        r.mesh = m.highlight;
        r.setMaterial(m.glow);
        glow.setActive(false);
        if (organ.tag == std::string_view("Heart")) addZone<Hit_Heart>(zone, root, organ.tag).damageManage = health;
        else addZone<Hit_Lungs>(zone, root, organ.tag).damageManage = health;
    }
    if (!head) return;
    CapsuleCollider& skull = head->addComponent<CapsuleCollider>();
    skull.direction = 2;
    skull.radius = s.headRadius;
    // A capsule's height includes its rounded ends, so it cannot be less than two radii; a short
    // head becomes a sphere.
    skull.height = std::max(s.headLength + s.snout, 2 * s.headRadius);
    skull.center = {0, 0, s.headLength * 0.3f + s.snout * 0.3f};
    addZone<Hit_Head>(*head, root, "Head").damageManage = health;
    GameObject& brain = rt.createTemplate("Brain Prefeb", head);
    brain.transform().localPosition = m.brainInHead;
    BoxCollider& cranium = brain.addComponent<BoxCollider>();
    const float hr = s.headRadius, proud = hr * 0.03f;
    // The skull is 2 hr high, so an eighth of it is 0.25 hr. With hr 0.2 the box reaches from 0.15
    // to 0.206, the last 0.006 standing out of the skull.
    const float bottom = hr * (1 - kBrainShareOfHead * 2), top = hr + proud;
    // From the back of the skull's rounded end to where the muzzle begins.
    const float back = skull.center.z - skull.height * 0.5f + hr * 0.5f;
    // Stops at the muzzle but stays at least hr deep, so a long snout cannot turn the box inside
    // out. With hr 0.15, headLength 0.5 and snout 0.2 the skull runs from -0.14 to 0.56 and the
    // box from -0.065 to 0.36.
    const float front = std::max(skull.center.z + skull.height * 0.5f - s.snout, back + hr);
    cranium.size = {2 * (hr + proud), top - bottom, front - back};
    // The edges are measured in the head's space, while a collider's centre is relative to its own
    // object, hence the subtraction.
    cranium.center = Vec3{0, (top + bottom) * 0.5f, (front + back) * 0.5f} - m.brainInHead;
    GameObject& glow = rt.createTemplate("Brain PrefebHighlight", &brain);
    MeshRenderer& r = glow.addComponent<MeshRenderer>();
    r.mesh = m.highlight;
    r.setMaterial(m.glow);
    glow.setActive(false);
    addZone<Hit_Brain>(brain, root, "Brain").damageManage = health;
}

}  // namespace

// The order matters: the DamageManager exists before the zones that refer to it, the zones before
// they are given their blood effect, and the layer is set once the whole tree stands.
GameObject& AnimalKit::buildTemplate(Runtime& rt, GameObject& parent, const std::string& species) {
    const Model& m = model(species);
    GameObject& root = rt.createTemplate(species, &parent);
    GameObject* head = nullptr;
    GameObject& bodyObject = buildParts(rt, root, m, species, head);
    DamageManager& health = root.addComponent<DamageManager>();
    for (GameObject* body : deadBodies(rt, species)) health.deadbody.emplace_back(body);
    root.addComponent<destroyyyy>();
    root.addComponent<Outline>().setEnabled(false);
    addHitZones(rt, root, bodyObject, head, m, health);
    // One blood template serves all species of this kit. It belongs to the scene it was made in,
    // as do the dead bodies.
    if (!blood_) blood_ = &bloodTemplate(rt, extras(rt));
    for (HitReceiver* zone : root.getComponentsInChildren<HitReceiver>(true)) zone->hitEffect = *blood_;

    Animation& animation = root.addComponent<Animation>();
    for (const AnimationClipRef& clip : m.clips) animation.addClip(clip);
    animation.defaultClip = kIdleClip;
    setLayer(root, kAnimalLayer);
    return root;
}

// Made on first use and without a parent, so the shared templates stay outside the animals that
// refer to them.
GameObject& AnimalKit::extras(Runtime& rt) {
    if (!extras_) extras_ = &rt.createTemplate("AnimalExtras");
    return *extras_;
}

// A second call for a species returns the same templates. They have the parts and clips of the
// living animal but no DamageManager and no hit zones.
std::vector<GameObject*> AnimalKit::deadBodies(Runtime& rt, const std::string& species) {
    auto it = deadBodies_.find(species);
    if (it != deadBodies_.end()) return it->second;

    const Model& m = model(species);
    std::vector<GameObject*> variants;
    // 0 for body kills, 2 for the head and the organs; the blood shows where.
    static const char* const kBloodAt[] = {"Body", "Neck", "Head"};
    // `k` also indexes kBloodAt, so raising kDeadBodyVariants needs another name there.
    for (int k = 0; k < kDeadBodyVariants; ++k) {
        GameObject& root = rt.createTemplate(species + "Dead" + std::to_string(k), &extras(rt));
        GameObject* head = nullptr;
        GameObject& body = buildParts(rt, root, m, species, head);
        // Variant 0 bleeds at the body, 1 at the neck and 2 at the head. Without a head, 2 falls
        // back to the neck, and without a neck the body is used.
        GameObject* bleeding = k == 0 ? &body : (k == 2 && head ? head : body.transform().find("Neck"));
        if (!bleeding) bleeding = &body;
        addBlood(rt, *bleeding, kBloodAt[k]);
        Animation& animation = root.addComponent<Animation>();
        for (const AnimationClipRef& clip : m.clips) animation.addClip(clip);
        animation.defaultClip = kDeadBodyClip;
        setLayer(root, kAnimalLayer);
        addWorldSound(root, animalVoice(species) + "Death", 15, true);  // the body that takes the animal's place cries out
        variants.push_back(&root);
    }
    return deadBodies_.emplace(species, std::move(variants)).first->second;
}

// Builds the model if it is not there yet. Torso and parts are counted; blood and organ highlights
// are not.
AnimalCounts AnimalKit::counts(const std::string& species) {
    const Model& m = model(species);
    AnimalCounts c;
    const auto count = [&](const MeshRef& mesh) {
        ++c.parts;
        c.vertices += static_cast<int>(mesh->vertices.size());
        c.triangles += static_cast<int>(mesh->indices.size() / 3);
    };
    count(m.torso);
    for (const Model::Part& part : m.parts) count(part.mesh);
    return c;
}

}  // namespace orrin::content::models

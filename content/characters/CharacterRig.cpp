#include "content/characters/CharacterRig.h"

#include "content/characters/CharacterAnimation.h"
#include "content/characters/Colliders.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/combat/AnimationEventListener.h"
#include "game/combat/Enemy.h"
#include "game/combat/Player.h"

namespace content {

using engine::GameObject;
using engine::Vec3;

namespace {

// Drawn weapons are copied at scale 6 from drawing units; this brings a weapon base of the drawing
// (about 4.4 units) to about 1.45 world units in the fist.
constexpr float kHandPointScale = 0.055f;

GameObject* Bone(const char* name, GameObject& parent, Vec3 localPos) {
    GameObject* b = GameObject::Create(name, &parent);
    b->transform().SetLocalPosition(localPos);
    return b;
}

std::shared_ptr<engine::Mesh> MeshOf(PartShape shape, Vec3 size) {
    engine::MeshBuilder b;
    switch (shape) {
        case PartShape::Box:
            b.AddBox(size);
            break;
        case PartShape::Sphere:
            b.AddSphere(0.5f, 10, 7, {{}, {}, size});
            break;
        case PartShape::Capsule:
            b.AddCapsule(0.5f * size.x, size.y, 8, 2);
            break;
        case PartShape::Cylinder:
            b.AddCylinder(0.5f * size.x, size.y, 8);
            break;
        case PartShape::Cone:
            b.AddCone(0.5f * size.x, size.y, 8);
            break;
    }
    return b.Build();
}

// The weapon points sit in the fist: the drawing's plane turned into the fighter's side plane, its
// up along the arm, its +x forward.
void AddHandPoints(GameObject& hand) {
    static const char* kPoints[] = {"HammerPoint", "SwordPoint", "SpearPoint"};
    static const char* kSummon[] = {"SummonHammerPoint", "SummonSwordPoint", "SummonSpearPoint"};
    for (int i = 0; i < 3; ++i) {
        GameObject* p = Bone(kPoints[i], hand, {0, -0.05f, 0});
        p->transform().SetLocalEulerAngles({180, 90, 0});
        p->transform().SetLocalScale({kHandPointScale, kHandPointScale, kHandPointScale});
        p->SetActive(i == 0);
        // The summoned weapon turns itself upright (90 about x) at its point.
        GameObject* s = Bone(kSummon[i], *p, {0, 0, 0});
        s->transform().SetLocalEulerAngles({-90, 0, 0});
    }
}

void AddHpBar(GameObject& root, const FigureDesc& desc, CharacterBase& character) {
    bool enemy = desc.kind == RigKind::Enemy;
    GameObject* bg = Bone("HpBarBG", root, {0, 2.55f, 0});
    // Cancels the fighter's own turn so the bar faces the side camera.
    bg->transform().SetLocalEulerAngles({0, enemy ? -90.f : 90.f, 0});
    auto* back = bg->AddComponent<engine::MeshRenderer>();
    back->mesh = engine::MeshBuilder::Box({1.3f, 0.2f, 0.02f});
    back->SetSharedMaterial(FlatMaterial({0.1f, 0.1f, 0.12f}));
    GameObject* bar = Bone("HpBar", *bg, {-0.6f, 0, -0.02f});
    GameObject* fill = Bone("Fill", *bar, {0.6f, 0, 0});
    auto* fillRenderer = fill->AddComponent<engine::MeshRenderer>();
    fillRenderer->mesh = engine::MeshBuilder::Box({1.2f, 0.12f, 0.02f});
    fillRenderer->SetSharedMaterial(
        FlatMaterial(enemy ? engine::Color{0.93f, 0.2f, 0.2f} : engine::Color{0.3f, 0.85f, 0.3f}));
    // The enemy's bar is notched as well as red, so the two bars differ for eyes that mix red and green.
    if (enemy) {
        auto notch = FlatMaterial({0.1f, 0.1f, 0.12f});
        for (int i = 0; i < 5; ++i) {
            GameObject* n = Bone("Notch", *fill, {-0.48f + 0.24f * static_cast<float>(i), 0, -0.012f});
            auto* r = n->AddComponent<engine::MeshRenderer>();
            r->mesh = engine::MeshBuilder::Box({0.07f, 0.121f, 0.02f});
            r->SetSharedMaterial(notch);
        }
    }
    auto* clips = bar->AddComponent<engine::Animation>();
    AddHpBarClips(*clips);
    bar->AddComponent<HpAnimationEventListener>()->character = &character;
}

void AddNameLabel(GameObject& root) {
    // Ends over the enemy's back rather than centred on it: at the start of a duel the enemy stands
    // near the right edge, and a centred name ran off the screen.
    GameObject* label = Bone("Name", root, {0, 2.95f, 0.55f});
    label->transform().SetLocalEulerAngles({0, -90, 0});
    auto* text = label->AddComponent<engine::TextMesh>();
    text->anchor = engine::TextAlign::MiddleRight;
    text->fontSize = 32;
    text->characterSize = 0.12f;
    text->color = {1, 1, 1, 1};
    text->outlineWidth = 2;
    text->overMeshes = true;  // the swinging weapons pass in front of it
}

}  // namespace

std::shared_ptr<engine::Material> SkinMaterial(engine::Color c) {
    auto m = std::make_shared<engine::Material>(c, "Skin");
    m->mainColorProperty = "Color_FEA156F";
    m->SetColor("Color_FEA156F", c);
    return m;
}

std::shared_ptr<engine::Material> FlatMaterial(engine::Color c) {
    auto m = std::make_shared<engine::Material>(c, "Flat");
    m->unlit = true;
    return m;
}

GameObject* AddPart(GameObject& bone, const std::string& name, PartShape shape, Vec3 size, Vec3 localPos,
                    engine::Color color, Vec3 euler) {
    GameObject* part = GameObject::Create(name, &bone);
    part->transform().SetLocalPosition(localPos);
    part->transform().SetLocalEulerAngles(euler);
    auto* r = part->AddComponent<engine::SkinnedMeshRenderer>();
    r->mesh = MeshOf(shape, size);
    r->SetSharedMaterial(SkinMaterial(color));
    return part;
}

GameObject* BuildFigure(const FigureDesc& desc) {
    GameObject* root = GameObject::Create(desc.name);
    CharacterBase* character = nullptr;
    if (desc.kind == RigKind::Enemy)
        character = root->AddComponent<Enemy>();
    else if (desc.kind == RigKind::Player)
        character = root->AddComponent<Player>();

    // The model is what the hit shake moves; the animator and its event relay sit on it.
    GameObject* model = GameObject::Create("model", root);
    auto* animator = model->AddComponent<engine::Animator>();
    animator->SetController(desc.controller);
    model->AddComponent<AnimationEventListener>();

    GameObject* rootBone = Bone("root", *model, {0, 0, 0});
    GameObject* pelvis = Bone("pelvis", *rootBone, {0, 0.95f, 0});
    AddPart(*pelvis, "hips", PartShape::Box, {desc.bodyWidth * 0.9f, 0.3f, 0.36f}, {0, 0, 0}, desc.pants);
    GameObject* spine = Bone("spine", *pelvis, {0, 0.15f, 0});
    AddPart(*spine, "torso", PartShape::Box, {desc.bodyWidth, 0.7f, 0.38f}, {0, 0.35f, 0}, desc.shirt);
    GameObject* head = Bone("head", *spine, {0, 0.75f, 0});
    AddPart(*head, "face", PartShape::Sphere, Vec3{2, 2, 2} * desc.headRadius, {0, desc.headRadius, 0},
            desc.skin);
    // Eyes on the facing side (-z) make the direction readable.
    for (float side : {-1.f, 1.f})
        AddPart(*head, side < 0 ? "eyeL" : "eyeR", PartShape::Box, {0.07f, 0.1f, 0.04f},
                {side * 0.11f, desc.headRadius * 1.1f, -desc.headRadius * 0.92f}, {0.08f, 0.08f, 0.1f});
    if (desc.accessory) desc.accessory(*head, desc);

    // The weapon arm ("armR" to the clips) is the one on the camera's side: fighters face each other,
    // so it is the left shoulder of the player and the right one of the enemy.
    float shoulder = (desc.bodyWidth * 0.5f + 0.1f) * (desc.kind == RigKind::Enemy ? 1.f : -1.f);
    GameObject* armR = Bone("armR", *spine, {shoulder, 0.62f, 0});
    AddPart(*armR, "upperArmR", PartShape::Capsule, {0.2f, 0.62f, 0.2f}, {0, -0.28f, 0}, desc.shirt);
    GameObject* handR = Bone("handR", *armR, {0, -0.62f, 0});
    AddPart(*handR, "fistR", PartShape::Sphere, {0.2f, 0.2f, 0.2f}, {}, desc.skin);
    AddHandPoints(*handR);
    GameObject* armL = Bone("armL", *spine, {-shoulder, 0.62f, 0});
    AddPart(*armL, "upperArmL", PartShape::Capsule, {0.2f, 0.62f, 0.2f}, {0, -0.28f, 0}, desc.shirt);
    AddPart(*armL, "fistL", PartShape::Sphere, {0.2f, 0.2f, 0.2f}, {0, -0.62f, 0}, desc.skin);

    for (float side : {-1.f, 1.f}) {
        GameObject* leg = Bone(side > 0 ? "legR" : "legL", *pelvis, {side * 0.16f, -0.1f, 0});
        AddPart(*leg, side > 0 ? "thighR" : "thighL", PartShape::Capsule, {0.24f, 0.85f, 0.24f},
                {0, -0.4f, 0}, desc.pants);
        AddPart(*leg, side > 0 ? "shoeR" : "shoeL", PartShape::Box, {0.24f, 0.14f, 0.36f}, {0, -0.8f, -0.06f},
                desc.accent);
    }

    if (!character) return root;  // the shop preview only shows the figure
    character->model = model;
    AddBody(*root);
    AddHpBar(*root, desc, *character);
    if (desc.kind == RigKind::Enemy) AddNameLabel(*root);
    return root;
}

}  // namespace content

/*
 * Keeps a list of materials and one flag telling whether they are this renderer's private copies.
 * Asking for own materials clones the list once and raises the flag, so later calls return the
 * same pointers until a setter lowers it.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"

namespace engine {

Renderer::Renderer(const Renderer& o)
    : Component(o),
      enabled(o.enabled),
      sortingOrder(o.sortingOrder),
      sharedMaterials_(o.sharedMaterials_),
      ownsMaterials_(o.ownsMaterials_) {
    // The initializer copied only the pointers, so without cloning, edits to one renderer would
    // show on the other. An owned list has no null entries, because MakeMaterialsOwn fills them
    // in.
    if (ownsMaterials_)
        for (auto& m : sharedMaterials_) m = std::make_shared<Material>(*m);
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (sharedMaterials_.empty())
        sharedMaterials_.push_back(std::move(m));
    else
        sharedMaterials_[0] = std::move(m);
    // The flag covers the whole list, so the next request for own materials clones the untouched
    // slots again too, and pointers taken from materials() earlier go stale.
    ownsMaterials_ = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> m) {
    sharedMaterials_ = std::move(m);
    ownsMaterials_ = false;
}

void Renderer::MakeMaterialsOwn() {
    if (sharedMaterials_.empty()) sharedMaterials_.push_back(std::make_shared<Material>());
    if (ownsMaterials_) return;
    for (auto& m : sharedMaterials_) m = m ? std::make_shared<Material>(*m) : std::make_shared<Material>();
    ownsMaterials_ = true;
}

Material* Renderer::material() {
    MakeMaterialsOwn();
    return sharedMaterials_[0].get();
}

std::vector<Material*> Renderer::materials() {
    MakeMaterialsOwn();
    std::vector<Material*> out;
    for (auto& m : sharedMaterials_) out.push_back(m.get());
    return out;
}

bool Renderer::IsVisible() const {
    return enabled && gameObject().activeInHierarchy();
}

}  // namespace engine

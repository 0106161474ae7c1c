// Renderer: the common face of every component that puts geometry on screen (mesh, sprite, line,
// 3D text). It holds the materials, the enabled flag and the sorting order of see-through geometry.
// Materials are shared through std::shared_ptr; material() and materials() first give this renderer
// its own copies (as instances do), sharedMaterial() edits what every holder sees.
// The render module reads renderers each frame; a renderer never draws by itself.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

class Renderer : public Component {
public:
    Renderer() = default;
    // A copy shares the materials, unless the original had its own: then the copy gets its own too.
    Renderer(const Renderer& o);
    ComponentKind registryKind() const override { return ComponentKind::Drawable; }

    bool enabled = true;
    // See-through geometry is drawn by ascending order, then far to near.
    int sortingOrder = 0;

    Material* sharedMaterial() const {
        return sharedMaterials_.empty() ? nullptr : sharedMaterials_[0].get();
    }
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return sharedMaterials_; }
    void SetSharedMaterial(std::shared_ptr<Material> m);
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> m);
    // This renderer's own first material (made on first use from the shared one, or a new white one).
    Material* material();
    // This renderer's own materials, in order.
    std::vector<Material*> materials();
    void SetMaterial(std::shared_ptr<Material> m) { SetSharedMaterial(std::move(m)); }

    bool IsVisible() const;  // enabled and on an active object

protected:
    void MakeMaterialsOwn();

private:
    std::vector<std::shared_ptr<Material>> sharedMaterials_;
    bool ownsMaterials_ = false;
};

}  // namespace engine

// Instantiate: deep copy of an object tree. Every component clones itself; Ref copies made meanwhile are
// recorded and, once the whole tree exists, those pointing into the original tree are redirected to the
// matching copies (a prop's highlight child, a popup's widgets).
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

// Ref tests Active() before each call, which this relies on: current_ is dereferenced unchecked.
void RefRemapScope::Track(Handle* h) {
    current_->OnTrack(h);
}
// A Ref destroyed while the scope is active must withdraw its address, or Apply would write
// through a dangling pointer. Temporaries end this way, as do the old elements of a vector of Refs
// that grows.
void RefRemapScope::Untrack(Handle* h) {
    current_->OnUntrack(h);
}

namespace {

// Index fills the upper 32 bits and generation the lower, so distinct handles give distinct 64-bit
// keys: index 3, generation 2 becomes 0x300000002.
struct HandleHash {
    size_t operator()(const Handle& h) const {
        return std::hash<uint64_t>{}((uint64_t(h.index) << 32) ^ h.generation);  // size_t is 32 bits on wasm
    }
};

class InstantiateScope : public RefRemapScope {
public:
    InstantiateScope() {
        previous_ = current_;
        current_ = this;
    }
    ~InstantiateScope() override { current_ = previous_; }

    void Map(Handle from, Handle to) { map_[from] = to; }
    // Handles without an entry keep their value, so the copy goes on sharing targets outside the
    // tree. With {5,1} mapped to {9,1}, a tracked {5,1} becomes {9,1}, while {7,1} stays.
    void Apply() {
        current_ = previous_;  // the rewrites below are not copies
        for (Handle* h : tracked_) {
            auto it = map_.find(*h);
            if (it != map_.end()) *h = it->second;
        }
    }

protected:
    void OnTrack(Handle* h) override { tracked_.insert(h); }
    void OnUntrack(Handle* h) override { tracked_.erase(h); }

private:
    // The enclosing scope or null, which lets scopes nest; they must end in reverse order of
    // creation.
    RefRemapScope* previous_;
    // A set, because assigning twice to one Ref tracks the same address twice and a single Untrack
    // must remove it.
    std::unordered_set<Handle*> tracked_;
    std::unordered_map<Handle, Handle, HandleHash> map_;
};

}  // namespace

GameObject* Engine::Instantiate(const GameObject& original, GameObject* parent, bool worldPositionStays) {
    Scene* target = parent ? parent->scene() : active_.get();
    GameObject* root = nullptr;
    {
        InstantiateScope scope;
        // Build the copy without callbacks; wake it once it is whole.
        bool wasBuilding = buildingScene_;
        // Saved and later restored, not simply cleared: when a caller is already building, the
        // flag stays set and the AwakeTree test at the end skips the copy.
        buildingScene_ = true;
        struct Item {
            const GameObject* from;
            GameObject* parentCopy;
        };
        // Depth-first without recursion; a null parentCopy marks the root. Children are pushed in
        // reverse, so for children A and B the copies are made as root, A, everything under A,
        // then B, which keeps sibling order.
        std::vector<Item> stack{{&original, nullptr}};
        while (!stack.empty()) {
            Item item = stack.back();
            stack.pop_back();
            const GameObject& from = *item.from;
            auto owned = std::unique_ptr<GameObject>(new GameObject(from.name));
            GameObject* copy = target->Adopt(std::move(owned));
            scope.Map(from.GetHandle(), copy->GetHandle());
            copy->activeSelf_ = from.activeSelf_;
            copy->layer_ = from.layer_;
            copy->transform_.localPosition_ = from.transform_.localPosition_;
            copy->transform_.localRotation_ = from.transform_.localRotation_;
            copy->transform_.localScale_ = from.transform_.localScale_;
            if (item.parentCopy) {
                copy->transform_.parent_ = item.parentCopy;
                item.parentCopy->transform_.children_.push_back(copy);
            } else {
                root = copy;
            }
            for (auto& c : from.components()) {
                auto clone = c->Clone();
                scope.Map(c->GetHandle(), clone->GetHandle());
                clone->BindTo(copy);
                // Adopt ran while components_ was still empty and registered nothing, so each
                // clone is registered here under the sequence number Adopt gave its object.
                if (target->KeepsRegistry()) target->RegisterComponent(*clone, copy->sceneSeq_);
                copy->components_.push_back(std::move(clone));
            }
            const auto& kids = from.transform_.children();
            for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back({*it, copy});
        }
        scope.Apply();
        buildingScene_ = wasBuilding;
    }
    INKDUEL_ASSERT(root, "CORE", "the original is copied first and becomes the root");
    // Pose: relative to the new parent, or the original's world pose when asked.
    if (parent) {
        Vec3 worldPos = original.transform().position();
        Quat worldRot = original.transform().rotation();
        // Linked only after the copy loop, so instantiating an object under itself or a descendant
        // does not walk into the new copy.
        root->transform_.parent_ = parent;
        parent->transform_.children_.push_back(root);
        root->transform_.MarkWorldDirty();
        // Scale is not compensated: a root with local scale 1 under a parent of scale 2 shows at
        // double size.
        if (worldPositionStays) {
            root->transform_.SetPosition(worldPos);
            root->transform_.SetRotation(worldRot);
        }
    } else if (original.transform().parent()) {
        // With no parent, local values are world values. An original at local x 1 under an
        // unrotated, unscaled parent at x 10 must start at 11, not 1.
        root->transform_.localPosition_ = original.transform().position();
        root->transform_.localRotation_ = original.transform().rotation();
        root->transform_.MarkWorldDirty();
    }
    std::vector<GameObject*> ignored;
    root->RefreshActiveInHierarchy(ignored);
    if (!buildingScene_ && !target->IsTemplateStore()) AwakeTree(*root);
    return root;
}

}  // namespace engine

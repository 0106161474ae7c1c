// SceneLookup: the scene's singleton of T if there is one, without creating it (Instance would).
#pragma once
#include "engine/core/Engine.h"

template <class T>
T* FindSingleton() {
    if (T::Exists()) return T::Instance();
    return engine::Engine::HasCurrent() && engine::Engine::Current().FindObjectOfType<T>() ? T::Instance()
                                                                                           : nullptr;
}

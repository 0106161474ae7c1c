// A tap on a button found by its handler's name, as a person would press it (engine/ui).
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"

namespace inkduel_test {

// Presses the active button bound to `handler`; fails, naming the handler, when no such button is shown.
inline ::testing::AssertionResult Tap(engine::Engine& engine, const std::string& handler) {
    if (engine::UiSystem::Of(engine)->PressButton(handler)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no active button for " << handler;
}

}  // namespace inkduel_test

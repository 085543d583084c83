#pragma once
// The input's test fixture (included by *_test.cpp files only: the input's own tests and the
// window system's source, which feeds the same input): a fresh world and input with the
// default configuration, and frames fed with events.
#include <gtest/gtest.h>

#include <initializer_list>

#include "engine/World.h"
#include "input/Input.h"
#include "input/InputConfiguration.h"
#include "input/InputEvent.h"

namespace Engine::InputTesting {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        Input::SetConfiguration(InputConfiguration::LoadDefault());
        Input::Clear();
    }
    void TearDown() override {
        Input::Clear();
        Reset();
    }
    static void Frame(std::initializer_list<InputEvent> events, const float dt = 1.0f / 60.0f) {
        Input::BeginFrame();
        for (const InputEvent& e : events) Input::Feed(e);
        Input::EndEvents(dt);
    }
};

}  // namespace Engine::InputTesting
